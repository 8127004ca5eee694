/*
 * Compares raw RGB bytes with a stored PNG and reports through gtest's fatal assertions, which
 * return from the function at once. The screenshot check only loads its file and hands the pixels
 * on.
 */
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host/shot.h"
#include "tests/support/png_image.h"
#include "tests/support/process.h"

namespace testsupport {

void ExpectReferencePicture(const std::vector<uint8_t>& rgb, const std::string& reference, const std::string& drawn) {
  constexpr int kWidth = 640, kHeight = 350;
  std::string error;
  if (std::getenv("TAVOLIN_UPDATE_REFERENCES")) {
    // An update goes on to the comparison below, so the new reference is read back and checked
    // too.
    ASSERT_TRUE(host::WritePng(reference, rgb, kWidth, kHeight, error)) << error;
  }
  if (!FileExists(reference)) {
    host::WritePng(drawn, rgb, kWidth, kHeight, error);
    FAIL() << "no reference " << reference << "; the picture is in " << drawn;
  }
  const Image expected = ReadPng(reference);
  if (expected.rgb != rgb) {
    host::WritePng(drawn, rgb, kWidth, kHeight, error);
    FAIL() << "the picture differs from " << reference << "; it is in " << drawn;
  }
}

void ExpectReferenceShot(const std::string& shot, const std::string& reference, const std::string& drawn) {
  // Stops here when the file is missing, before ReadPng would throw.
  ASSERT_TRUE(FileExists(shot)) << "no shot " << shot;
  ExpectReferencePicture(ReadPng(shot).rgb, reference, drawn);
}

}  // namespace testsupport
