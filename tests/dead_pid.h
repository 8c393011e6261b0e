#pragma once
// The id of a process that has ended and been reaped: what a writer that was
// killed leaves behind in the names of its temporary files.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cancha::test {

inline pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

}  // namespace cancha::test
