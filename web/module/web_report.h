#pragma once

#include <cstddef>
#include <cstdint>

namespace vornalis::web {

// A charge label as the page draws it: its box in logical pixels, its colours as 0xRRGGBB
// and its text.
struct ReportedLabel {
  std::int32_t left, top, width, height;
  std::uint32_t fontRgb, boxRgb;
  std::int32_t size;  // the font's height in logical pixels; 0 the page's own
  const char* text;
};

// What one call into the module did, read by the page from the module's memory in one go:
// whether it completed, what changed, the picture's changed bands and labels, and what the
// controls show. Texts stay valid until the next call.
struct Report {
  std::int32_t ok;        // 1 done, 0 failed: error* say why
  std::uint32_t changes;  // Changes' bits
  // The picture: device pixels as R, G, B, A bytes, rows top to bottom.
  std::int32_t deviceWidth, deviceHeight;
  const std::uint8_t* rgba;
  std::int32_t bandCount;
  const std::int32_t* bands;  // bandCount rectangles: left, top, right, bottom
  std::int32_t labelCount;
  const ReportedLabel* labels;
  // What the controls show.
  const char* viewTexts[4];  // longitude, latitude, distance, zoom
  const char* modeName;
  std::int32_t modeNumber;
  std::uint32_t backRgb, drawRgb;  // the mode's background and first pass colours
  std::int32_t lineWidth;
  std::int32_t chargeNote;  // 1 while the table has no positive charge
  const char* cells[16];    // the grid's texts, entry by entry: charge, x, y, z
  // A failure: the user's text, the details, and a bad cell's place (0 for none).
  const char* errorText;
  const char* errorDetails;
  std::int32_t errorEntry, errorColumn;
  // The answer of a call that asks for one: a caption, a trace's bytes, a paper figure.
  const char* text;
  const void* data;
  std::int32_t dataSize;         // bytes, or paper items
  const char* const* dataTexts;  // the paper figure's label texts
  std::int32_t marks;            // 1 the axes, 2 the arrowheads, where shown
  std::int32_t dragTurns;        // 1 while a held pointer may drag, 0 while it only steers
};

#if defined(__EMSCRIPTEN__)
// module_api.js reads both by their 32-bit words.
static_assert(sizeof(ReportedLabel) == 8 * 4);
static_assert(offsetof(Report, viewTexts) == 9 * 4 && offsetof(Report, cells) == 19 * 4);
static_assert(offsetof(Report, errorText) == 35 * 4 && sizeof(Report) == 45 * 4);
#endif

// What the page needs of the module once: the examples, the grid's headings, the note.
struct Fixed {
  std::int32_t exampleCount;
  const char* const* exampleTitles;
  const char* const* exampleCells;  // 16 an example, as Report::cells
  const char* headings[4];
  const char* chargeNote;
  std::int32_t paperItemSize;  // doubles a paper item
  const char* help;            // the keys, the mouse and touch, as HelpText gives them
};

#if defined(__EMSCRIPTEN__)
static_assert(offsetof(Fixed, headings) == 3 * 4 && sizeof(Fixed) == 10 * 4);
#endif

}  // namespace vornalis::web
