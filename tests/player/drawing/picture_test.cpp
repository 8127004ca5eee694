// One frame with every drawing record, its stroked text in trip.chr, against the reviewed
// picture every_record.png (TAVOLIN_UPDATE_REFERENCES=1 writes it anew).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/shot.h"
#include "platform/pc/cp866.h"
#include "tests/player/drawing_fixture.h"
#include "tests/support/reference_picture.h"
#include "tests/support/process.h"

namespace {

class Picture : public drawing_test::DrawingTest {};

TEST_F(Picture, EveryDrawingRecordIsTheReviewedPicture) {
  const std::string source = testsupport::SourceDir() + "/tests/player/drawing/";
  PutHostFile("T.TXT", pc::Utf8ToCp866("Текстовый файл, вписанный в прямоугольник:\r\n"
                                       "строки одной высоты, самая длинная по ширине.\r\n"));
  std::vector<uint8_t> rgb;
  RunFrame(testsupport::ReadFile(source + "every_record.txt"), [&] { rgb = host::RenderRgb(pc::M().Shared(), {}); });
  // Reviewed: the title in trip.chr, the sixteen fill patterns in their colours outlined in
  // black, the polygon without an outline, the ring flood-filled up to its red border, "Сдвиг"
  // moved 40 pixels down with its first place cleared, the block with "Ж" turned by 30 degrees
  // about its middle, the sprayed squares, and the text file's two lines fitted to their
  // rectangle. The records' own tests fix each but the 30-degree turn, which only this shows.
  testsupport::ExpectReferencePicture(rgb, source + "every_record.png", "every_record.png");
}

}  // namespace
