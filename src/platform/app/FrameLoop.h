#pragma once
#include <exception>
#include <memory>

namespace cr {

class ApplicationRun;

// Whether the game runs in a browser page. There the browser hands out the frames and draws the
// page only once a frame has returned to it: nothing may wait or sleep, the page's animation
// frames already follow the display, and the page is the display the window is shown on.
bool RunsInBrowser();

// Plays `run` as the process's own run, from its start to its end, and returns its exit status.
// On the desktop: Start, then FrameStep in a loop, then Finish, as ApplicationRun::Run. In the
// browser: Start, then each FrameStep is a call from the browser, once per animation frame for
// the window and once per turn of the page's events for runs without one (--headless,
// --offscreen), which would otherwise be held to the display's rate; once a step says the run is
// over, Finish's exit status ends the program, and this call never returns. An exception out of
// a step ends the run as an internal error on both.
int PlayAsTheProcess(std::unique_ptr<ApplicationRun> run);

// Tells of an exception that ended the run ("cab-ride: internal error: …"); returns exit status 3.
int ReportInternalError(const std::exception& error);

} // namespace cr
