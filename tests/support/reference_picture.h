#pragma once
// A screen compared with its reviewed reference PNG, pixel for pixel. A picture that differs
// (or has no reference yet) is written to `drawn` to be looked at; with
// TAVOLIN_UPDATE_REFERENCES set the picture becomes the new reference instead.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// `rgb` is a 640 x 350 screen as host::RenderRgb gives it.
void ExpectReferencePicture(const std::vector<uint8_t>& rgb, const std::string& reference, const std::string& drawn);

// The same for a screenshot a program wrote (a 640 x 350 PNG), which must be there.
void ExpectReferenceShot(const std::string& shot, const std::string& reference, const std::string& drawn);

}  // namespace testsupport
