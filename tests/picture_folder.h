#pragma once
// Where a picture test writes its PNGs: the folder CANCHA_SCREENSHOT_DIR names
// (the README's pictures, kept), else a scratch folder of the test's own that
// goes when the test ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace cancha::test {

class PictureFolder {
 public:
  explicit PictureFolder(const std::string& scratchName) {
    if (const char* d = std::getenv("CANCHA_SCREENSHOT_DIR"); d && *d) {
      path_ = d;
    } else {
      path_ = std::filesystem::temp_directory_path() / (scratchName + "-" + std::to_string(::getpid()));
      scratch_ = true;
    }
    std::filesystem::create_directories(path_);
  }
  ~PictureFolder() {
    std::error_code ec;
    if (scratch_) std::filesystem::remove_all(path_, ec);
  }
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& file) const { return path_ / file; }

 private:
  std::filesystem::path path_;
  bool scratch_ = false;
};

}  // namespace cancha::test
