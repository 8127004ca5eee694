// Every record's operands read from the stream as the frame assembler writes them: each reader
// takes exactly its record, so the word after it is the next one.

#include <gtest/gtest.h>

#include <functional>

#include "platform/pc/cp866.h"
#include "player/frame/frame_reader.h"
#include "player/frame/frame_records.h"
#include "tests/player/player_fixture.h"

namespace {

using namespace player;

// Written straight after a record. A reader that takes a byte too few or too many finds some other
// word in its place.
constexpr int16_t kMarker = 12345;

// What a reader leaves behind. R needs a default value because the record is filled in from inside
// the show's lambda.
template <class R>
struct Outcome {
  R record{};
  int32_t position = 0;  // where the reader left the stream
  bool ended = false;
  int16_t next = 0;  // the word there
};

// The tests go through Read, which demands that the record ends exactly at the marker. Those whose
// stream ends early or resumes inside the record use ReadStream and check the position themselves.
class FrameRecords : public player_test::PlayerTest {
 protected:
  // The stream of the text (no header) read by read, given the opcode read first.
  template <class R>
  Outcome<R> ReadStream(const std::string& text, const std::function<R(FrameReader&, int16_t)>& read) {
    // Without a header the opcode lies at offset 0, so the positions the tests expect count from
    // the opcode.
    PutFrame("R.FRM", "no-header\n" + text + "\n");
    Outcome<R> outcome;
    EXPECT_EQ(RunShow([&] {
                ASSERT_TRUE(OpenFrameStream("R.FRM"));
                FrameReader in(FrameStream);
                // The readers start behind the opcode, as it has to be read first to choose one.
                // It is passed on for those that need it, such as ReadPicture, which serves two
                // opcodes.
                const int16_t opcode = in.Word();
                outcome.record = read(in, opcode);
                // Position and end are noted before the next word is read, since that read moves
                // the stream and may itself run into its end.
                outcome.position = in.Pos();
                outcome.ended = in.Ended();
                outcome.next = in.Word();
              }),
              0);
    return outcome;
  }
  // The record of the line, which must leave the stream at the marker word that follows it.
  template <class R>
  R Read(const std::string& line, const std::function<R(FrameReader&, int16_t)>& read) {
    // The marker follows on its own line, after any count= or length= override in the record's
    // text, so it stays in place even when the record states a false size.
    const Outcome<R> outcome = ReadStream(line + "\nword " + std::to_string(kMarker), read);
    EXPECT_FALSE(outcome.ended) << line;
    EXPECT_EQ(outcome.next, kMarker) << line;
    return outcome.record;
  }
  // For readers that take no opcode. R is deduced from the function pointer, which a std::function
  // parameter would not allow; the lambda captures, so it cannot turn into a function pointer and
  // the call goes to the overload above.
  template <class R>
  R Read(const std::string& line, R (*read)(FrameReader&)) {
    return Read<R>(line, [read](FrameReader& in, int16_t) { return read(in); });
  }
};

// The reals compared through this, such as 45.5 or 0.25, are exact in binary. 1.5708 in the figure
// motion is not, and is left uncompared.
double D(rtl::Real48 r) { return rtl::ToDouble(r); }

TEST_F(FrameRecords, DrawingRecords) {
  const auto c = Read<CharacterRecord>("char \"Б\" 10 -20", ReadCharacter);
  // The assembler turns the UTF-8 text into CP866, where this letter is the single byte 0x81.
  EXPECT_EQ(c.code, 0x81);
  EXPECT_EQ(c.at.x, 10);
  EXPECT_EQ(c.at.y, -20);

  const auto f = Read("flood-fill 1 2 3", ReadFloodFill);
  EXPECT_EQ(f.at.x, 1);
  EXPECT_EQ(f.at.y, 2);
  EXPECT_EQ(f.border, 3);

  // The operands are all different, so checking one from the second point and one from the third
  // is enough to reveal a shifted or swapped field.
  const auto m = Read("move-region 1 2 3 4 5 6", ReadRegionMove);
  EXPECT_EQ(m.p2.x, 3);
  EXPECT_EQ(m.p3.y, 6);

  const auto r = Read("rotate-region 1 2 3 4 5 6 45.5", ReadRegionRotation);
  EXPECT_EQ(r.p3.x, 5);
  EXPECT_EQ(D(r.degrees), 45.5);

  const auto q = Read("fill-quad 1 2 3 4 5 6 7 8", ReadQuadrilateral);
  EXPECT_EQ(q.corners[3].x, 7);
  EXPECT_EQ(q.corners[3].y, 8);

  const auto p = Read("polygon 0 0 100 0 100 50", ReadPolygon);
  ASSERT_EQ(p.points.size(), 3u);
  EXPECT_EQ(p.points[2].y, 50);
  // A count of zero or below gives no points and must consume none either: -3 taken as unsigned
  // would be 65533 points and swallow the marker.
  EXPECT_TRUE(Read("polygon count=0", ReadPolygon).points.empty());
  EXPECT_TRUE(Read("polygon count=-3", ReadPolygon).points.empty());

  const auto t = Read("text-file 1 2 3 4 \"ТЕКСТ.TXT\"", ReadTextFile);
  EXPECT_EQ(t.rect.x2, 3);
  EXPECT_EQ(t.fileName, pc::Utf8ToCp866("ТЕКСТ.TXT"));

  const auto pic = Read<PictureRecord>("picture \"ДОМ.PCX\" 5 6 1.5", ReadPicture);
  EXPECT_EQ(pic.fileName, pc::Utf8ToCp866("ДОМ.PCX"));
  EXPECT_EQ(pic.at.y, 6);
  EXPECT_EQ(D(pic.scale), 1.5);
  // The plain picture has no variant and effect words; the effect then reads as 0. The opcode
  // tells the reader whether to take them.
  EXPECT_EQ(pic.effect, 0);
  const auto eff = Read<PictureRecord>("picture-effect \"A.PCX\" 0 0 1.0 2 5", ReadPicture);
  EXPECT_EQ(eff.variant, 2);
  EXPECT_EQ(eff.effect, 5);

  const auto tab = Read("table \"КЛАСС.DBF\" [0 2 3] 1 100000 20 30", ReadTableRows);
  EXPECT_EQ(tab.fields, (std::vector<uint8_t>{0, 2, 3}));
  EXPECT_EQ(tab.first, 1);
  // Record numbers are wider than a word: 100000 does not fit in 16 bits.
  EXPECT_EQ(tab.last, 100000);
  EXPECT_EQ(tab.at.x, 20);
  EXPECT_EQ(tab.at.y, 30);

  const auto g = Read("figure 0 0 0  100 0 0  0 100 5  edges 1-2 2-3 3-1", ReadPointGraph);
  // The offset just behind the two opcode bytes, where the graph's data begins.
  EXPECT_EQ(g.position, 2);
  EXPECT_EQ(g.count, 3);
  // Edges are packed as bits: three pairs come back as one byte with three bits set.
  EXPECT_EQ(g.edges, (std::vector<uint8_t>{0x70}));
  EXPECT_EQ(g.points[2].z, 5);
  const auto none = Read("figure", ReadPointGraph);
  EXPECT_EQ(none.count, 0);
  // A figure without points still has one edge byte, so the list is not empty even when count is
  // 0.
  EXPECT_EQ(none.edges.size(), 1u);

  const auto a = Read("animate-figure 1 10 20 30 0.5 0.25 1.5708 2 3 4 7 8 9 12", ReadFigureMotion);
  EXPECT_EQ(a.index, 1);
  EXPECT_EQ(a.tz, 30);
  EXPECT_EQ(D(a.ay), 0.25);
  EXPECT_EQ(D(a.sz), 4.0);
  EXPECT_EQ(a.cy, 8);
  EXPECT_EQ(a.steps, 12);

  // The morph takes the figure on the next line along with it, so the marker comes after the
  // figure. The word behind the opcode is read by the caller and handed in, before ReadMorph reads
  // anything itself.
  const auto morph = Read<MorphRecord>("morph 10 2\nfigure 0 0 0 50 50 0 edges 1-2",
                                       [](FrameReader& in, int16_t) { return ReadMorph(in, in.Word()); });
  EXPECT_EQ(morph.steps, 10);
  EXPECT_EQ(morph.index, 2);
  EXPECT_EQ(morph.graph.count, 2);
  EXPECT_EQ(morph.graph.points[1].x, 50);
}

TEST_F(FrameRecords, RecordsWithTerminators) {
  // ReadSpray takes just the fixed part; the points are then fetched one at a time until the end
  // word. That word must be consumed too, or it would be found in place of the marker.
  const auto spray = Read<std::vector<WorldPoint>>("spray 40 1 4 10 10 20 -20", [](FrameReader& in, int16_t) {
    const SprayRecord r = ReadSpray(in);
    EXPECT_EQ(r.density, 40);
    EXPECT_EQ(r.size, 4);
    std::vector<WorldPoint> points;
    while (auto point = ReadPathPoint(in, opcode::kSprayEnd)) points.push_back(*point);
    return points;
  });
  ASSERT_EQ(spray.size(), 2u);
  EXPECT_EQ(spray[1].y, -20);

  // A y of -32111 is a coordinate: only an x ends the path.
  const auto path = Read<std::vector<WorldPoint>>("word -32007 1 0 0 20 20 50 -32111 60 60 -32111",
                                                  [](FrameReader& in, int16_t) {
                                                    // The raw words are the opcode, kind 1, the
                                                    // rectangle 0 0 20 20, the points (50, -32111) and
                                                    // (60, 60), and -32111 once more where an x is due,
                                                    // which ends the loop. Testing the y as well would
                                                    // stop inside the first point.
                                                    const MovingImageRecord r = ReadMovingImage(in);
                                                    EXPECT_EQ(r.kind, 1);
                                                    EXPECT_EQ(r.rect.x2, 20);
                                                    std::vector<WorldPoint> points;
                                                    while (auto point = ReadPathPoint(in, opcode::kPathEnd))
                                                      points.push_back(*point);
                                                    return points;
                                                  });
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0].y, -32111);
}

TEST_F(FrameRecords, Objects) {
  // The objects begin with the same base: a six-byte real for the scale, then x, y and size as
  // words, 12 bytes in all.
  const auto run = Read("run 2.0 10 20 16 \"EDIT.EXE A.TXT\"", ReadRunCommand);
  EXPECT_EQ(D(run.base.designScale), 2.0);
  EXPECT_EQ(run.base.x, 10);
  EXPECT_EQ(run.base.y, 20);
  EXPECT_EQ(run.base.size, 16);
  EXPECT_EQ(run.command, "EDIT.EXE A.TXT");

  const auto config = Read("run-config 1.0 10 20 16 \"SHOW.EXE\" 1", ReadRunWithConfig);
  EXPECT_EQ(config.run.command, "SHOW.EXE");
  EXPECT_EQ(config.runMode, 1);

  const auto window = Read("window-run 1.0 10 20 16 0 5 300 200 \"DIR\"", ReadWindowRun);
  EXPECT_EQ(window.window.y1, 5);
  EXPECT_EQ(window.window.x2, 300);
  EXPECT_EQ(window.command, "DIR");

  const auto link = Read("frame-link 0 1 100 50 \"NEXT.FRM\"", ReadFrameLink);
  EXPECT_EQ(link.zone.y1, 1);
  EXPECT_EQ(link.zone.y2, 50);
  EXPECT_EQ(link.frameName, "NEXT.FRM");

  const auto melody = Read("melody 1.0 300 20 20 \"ГИМН.MEL\"", ReadFileObject);
  EXPECT_EQ(melody.base.x, 300);
  EXPECT_EQ(melody.fileName, pc::Utf8ToCp866("ГИМН.MEL"));

  const auto plotter = Read("plotter 1.0 500 20 12\n formula \"Y1=SIN(X1)\"\n point 1.5 2\nend", ReadPlotterObject);
  EXPECT_EQ(plotter.base.x, 500);
  // The sheet begins behind the 2 bytes of the opcode and the 12 of the base. The reader notes
  // this offset and passes over the sheet, since the marker is found after it.
  EXPECT_EQ(plotter.sheetPosition, 2 + 12);
  // With the sheet cut away the position is still 14, and the marker standing there must not be
  // taken for part of a sheet.
  const auto bare = Read("plotter 1.0 500 20 12\nend\ncut 29", ReadPlotterObject);  // no sheet after it
  EXPECT_EQ(bare.sheetPosition, 2 + 12);

  // The flag tells the reader whether a window rectangle stands between the command and the
  // branches. The list has no count of its own: the record's length says where it ends.
  const auto branch = Read<RunAndBranchRecord>("run-branch 1.0 10 20 16 \"QUZ1.EXE\" 75 \"OK.FRM\" 80 \"NO.FRM\"",
                                               [](FrameReader& in, int16_t) { return ReadRunAndBranch(in, false); });
  EXPECT_EQ(branch.command, "QUZ1.EXE");
  ASSERT_EQ(branch.branches.size(), 2u);
  EXPECT_EQ(branch.branches[0].exitCode, 75);
  EXPECT_EQ(branch.branches[1].frameName, "NO.FRM");

  const auto windowBranch =
      Read<RunAndBranchRecord>("window-run-branch 1.0 10 20 16 \"QUZ3.EXE\" 0 0 320 175 75 \"OK.FRM\"",
                               [](FrameReader& in, int16_t) { return ReadRunAndBranch(in, true); });
  EXPECT_EQ(windowBranch.window.x2, 320);
  EXPECT_EQ(windowBranch.window.y2, 175);
  ASSERT_EQ(windowBranch.branches.size(), 1u);
  EXPECT_EQ(windowBranch.branches[0].frameName, "OK.FRM");

  EXPECT_TRUE(Read<RunAndBranchRecord>("run-branch 1.0 0 0 1 \"X\"", [](FrameReader& in, int16_t) {
                return ReadRunAndBranch(in, false);
              }).branches.empty());
}

// Lengths and strings that do not fit: the record is read to its stated end and cut.
TEST_F(FrameRecords, MalformedLengthsStopAtTheRecordsEnd) {
  // Sizes behind the lengths used below: the base is 12 bytes and the command "X" 2 with its
  // length byte, so 14. An entry such as 75 "OK.FRM" adds 1 for the exit code and 7 for the name,
  // which makes 22.
  const auto branch = [](FrameReader& in, int16_t) { return ReadRunAndBranch(in, false); };
  // One entry more than the length holds: it is left unread, and the stream goes on at the
  // stated end (2 bytes of opcode, 2 of length, then 22).
  const auto shortLength = ReadStream<RunAndBranchRecord>(
      "run-branch 1.0 0 0 1 \"X\" 75 \"OK.FRM\" 80 \"NO.FRM\" length=22", branch);
  ASSERT_EQ(shortLength.record.branches.size(), 1u);
  EXPECT_EQ(shortLength.record.branches[0].frameName, "OK.FRM");
  EXPECT_EQ(shortLength.position, 26);
  // The second entry's 8 bytes still lie ahead, so the stream has not ended.
  EXPECT_FALSE(shortLength.ended);
  // A length that leaves a byte over after the last whole entry: the byte is passed over.
  const auto longLength = Read<RunAndBranchRecord>("run-branch 1.0 0 0 1 \"X\" 75 \"OK.FRM\" length=23\nbytes 00", branch);
  // The 22 bytes of the record and the extra 00 make up the 23. Read has already checked that the
  // marker comes next, so the odd byte was neither left in the stream nor turned into an entry.
  ASSERT_EQ(longLength.branches.size(), 1u);
  // A length shorter than the fields themselves: the stream goes on at the stated end all the same.
  EXPECT_EQ(ReadStream<RunAndBranchRecord>("run-branch 1.0 0 0 1 \"X\" length=4", branch).position, 8);
  // A negative length, or one past the end of the file, ends the stream.
  EXPECT_TRUE(ReadStream<RunAndBranchRecord>("run-branch 1.0 0 0 1 \"X\" length=-2", branch).ended);
  // The record has 14 bytes behind its length word and nothing follows it, so 15 reaches one byte
  // past the file.
  EXPECT_TRUE(ReadStream<RunAndBranchRecord>("run-branch 1.0 0 0 1 \"X\" length=15", branch).ended);

  const std::string longName(100, 'N');
  const auto name = Read<RunAndBranchRecord>("run-branch 1.0 0 0 1 \"X\" 75 100:\"" + longName + "\"", branch);
  ASSERT_EQ(name.branches.size(), 1u);
  // A branch keeps 67 characters of its frame name. All 100 are consumed from the stream though,
  // or the marker would not be found.
  EXPECT_EQ(name.branches[0].frameName, std::string(67, 'N'));

  // Commands and the names of frame links are cut at 80 instead, again with the rest of the string
  // passed over. 255 is the longest string a length byte can state.
  EXPECT_EQ(Read("run 1.0 0 0 1 90:\"" + std::string(90, 'C') + "\"", ReadRunCommand).command, std::string(80, 'C'));
  EXPECT_EQ(Read("frame-link 0 0 1 1 255:\"" + std::string(255, 'F') + "\"", ReadFrameLink).frameName,
            std::string(80, 'F'));
}

}  // namespace
