#pragma once
// What the frame does before its window opens, up to the sign-in: its record
// files opened, the default data seeded and the company parameters loaded.
// The frame then runs Login and BuildDocumentFormatQueue itself.
#include <string>
#include <vector>

namespace clinora::shell {

// The record files the frame opens for its whole life, by label.
const std::vector<std::string>& frameFiles();

struct FrameStart {
    bool ok = false;                  // false: the start failed; the frame must not open
    std::vector<std::string> seeded;  // files that received default records
};

// Clears the request and response codes, sets GLO:MAINTHREADNO to the calling
// thread's number, opens the frame's files (those declared), seeds the files
// of the first group, loads the company parameters into the globals and
// seeds the second group. Fails only when the demonstration user cannot be
// added (then GlobalResponse is 3). The files stay open until FinishFrame.
FrameStart PrepareFrameStart();

// Closes what PrepareFrameStart opened (the frame's Kill). Harmless when
// nothing is open.
void FinishFrame();

}  // namespace clinora::shell
