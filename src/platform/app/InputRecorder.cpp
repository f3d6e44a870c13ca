/*
 * Gathers input events as text lines while a frame runs and writes them out in batches, each
 * headed by the frame that applies it. The constructor hooks into Input, Input() empties the queue
 * into the file, and Finish closes the file and reports a write failure from any point of the run.
 */
#include "platform/app/InputRecorder.h"

#include "platform/app/RecordedInput.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <cerrno>
#include <cstring>

namespace cr {

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::string& path, const std::string& startedWith,
                                                     std::uint64_t seed, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot create \"" + path + "\": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(file, path));
    recorder->Write("# Cab Ride input recording; replay it with the same options:");
    recorder->Write("#   cab-ride " + startedWith + " --script FILE");
    recorder->Write("seed " + std::to_string(seed));
    return recorder;
}

InputRecorder::InputRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {
    cr::Input::SetRecorder([this](const InputEvent& event) { queued_.push_back(RecordedInput::Format(event)); });
}

InputRecorder::~InputRecorder() {
    // The callback captures `this`, so it has to be gone before the object is. file_ is null here
    // once Finish has closed it.
    cr::Input::SetRecorder({});
    if (file_) {
        std::fclose(file_);
    }
}

void InputRecorder::Input() {
    if (queued_.empty()) {
        return;
    }
    lastStamp_ = Time::frameCount();
    Write("at-frame " + std::to_string(lastStamp_));
    for (const std::string& line : queued_) {
        Write(line);
    }
    queued_.clear();
    // On disk at once: a run that crashes or is killed keeps the input that led there.
    if (std::fflush(file_) != 0) {
        writeFailed_ = true;
    }
}

bool InputRecorder::Finish(std::int64_t lastFrame, std::string& error) {
    if (!file_) {
        error = "\"" + path_ + "\" is closed already";
        return false;
    }
    cr::Input::SetRecorder({});
    // With the last input at frame 40 and lastFrame 100, the script closes with "at-frame 100";
    // when both are equal that stamp is there already.
    if (lastFrame > lastStamp_) {
        Write("at-frame " + std::to_string(lastFrame));
    }
    bool written = !writeFailed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    // fclose stands on the left of && so that the file is closed even when an earlier write
    // failed.
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (!written) {
        error = "could not write \"" + path_ + "\" completely";
    }
    return written;
}

void InputRecorder::Write(const std::string& line) {
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) {
        writeFailed_ = true;
    }
}

} // namespace cr
