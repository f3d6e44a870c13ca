/*
 * Keeps the number of the last signal in one variable, which the handler writes and the other
 * functions read.
 */
#include "platform/app/InterruptSignal.h"

#include <csignal>

namespace cr {
namespace {

// A handler can interrupt the program at any point; volatile sig_atomic_t is the type the language
// lets it write then.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void NoteSignal(int signal) {
    receivedSignal = signal;
    // The next one takes the default action: ends the process.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace

void InterruptSignal::Install() {
    std::signal(SIGINT, NoteSignal);
    std::signal(SIGTERM, NoteSignal);
}

int InterruptSignal::received() {
    return receivedSignal;
}

int InterruptSignal::exitStatus() {
    return 128 + receivedSignal;
}

const char* InterruptSignal::name() {
    switch (receivedSignal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "";
    }
}

} // namespace cr
