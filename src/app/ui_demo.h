#pragma once
// The widget demonstration screen: one screen showing every widget kind of
// the kit (labels, sprites with fills and placeholder art, buttons, toggles,
// grid, table, scroll view, spring panel, drag-and-drop slots, joystick,
// name entry, popup message window, modal blocker). `cancha --ui-demo`
// opens it in a window; `cancha --screenshot FILE --ui-demo` saves it.

#include <filesystem>
#include <string>

#include "platform/ui/screenshot.h"
#include "platform/ui/widget.h"

namespace cancha {

/// Builds the demonstration screen under `root` (a UiSystem's root).
void BuildUiDemo(ui::Widget& root);

/// Opens a window with the demo until it is closed (Escape quits when no
/// popup is open). Returns the process exit code; without SDL2 it prints why
/// and returns 1. `maxFrames` > 0 stops after that many frames (smoke runs).
int RunUiDemo(int maxFrames = 0);

/// Builds the demo, lets its entrance effects settle and saves a PNG.
ui::ScreenshotResult SaveUiDemoScreenshot(const std::filesystem::path& file, int width = 1280,
                                          int height = 720);

}  // namespace cancha
