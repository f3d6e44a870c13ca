/*
 * Holds the drawing surface's size in two process-wide integers, which start at the defaults and
 * are replaced together by SetSize.
 */
#include "platform/input/Screen.h"

#include <cassert>

namespace cr {
namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
} // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}

void Screen::SetSize(int width, int height) {
    assert(width >= 1 && height >= 1 && "Screen::SetSize: a screen is at least one pixel each way");
    gWidth = width;
    gHeight = height;
}

} // namespace cr
