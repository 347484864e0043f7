#pragma once

#include <cstdint>
#include <cstdio>

namespace morvane {

// A measurement aid, off unless MORVANE_FRAME_LOG names a file: for each
// animation frame, how late it reached the window. The frame loop says when
// the frame it has just drawn is due; the next repaint of the window shows
// it and writes one line "frame DUE LATENESS" (DUE in ticks of the
// millisecond counter, LATENESS in milliseconds, fractional). When off, each
// call costs one test.
class FrameLog {
 public:
  // The process's one log, opened on first use.
  static FrameLog& instance();

  bool on() const { return file_ != nullptr; }
  void frameDue(std::uint32_t dueTick) {
    if (file_ == nullptr) return;
    due_ = dueTick;
    pending_ = true;
  }
  void shown() {
    if (pending_) writeShown();
  }

 private:
  FrameLog();
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;
  void writeShown();

  std::FILE* file_ = nullptr;
  std::uint32_t due_ = 0;
  bool pending_ = false;
};

}  // namespace morvane
