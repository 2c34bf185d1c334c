/*
 * Gathers what the page reads into two structures of plain numbers and pointers: fixed_, filled
 * once by the constructor, and report_, renewed from call to call. Clear resets the answer and
 * error fields, Fail or AnswerPaper fills them, and Publish adds the picture, labels and texts.
 * The pointers lead into strings and vectors that the module or its figure owns, so they hold only
 * until those are changed again.
 */
#include "web_module.h"

#include "field/charge_examples.h"
#include "session/help_table.h"

namespace vornalis::web {

namespace {
// Drops the alpha byte: 0xFFEFEFEF becomes 0xEFEFEF.
std::uint32_t Rgb(PixelSurface& picture, TColor color) {
  return picture.Rgb(color) & 0xFFFFFFu;
}
}  // namespace

WebModule::WebModule() {
  for (const ChargeExample& example : ChargeExamples()) {
    exampleTitles_.push_back(example.Title);
    for (const auto& row : example.Cells) {
      for (const char* cell : row) exampleCells_.push_back(cell);
    }
  }
  fixed_.exampleCount = static_cast<std::int32_t>(exampleTitles_.size());
  // Taken only now that both vectors are full, since a push_back may move their storage.
  fixed_.exampleTitles = exampleTitles_.data();
  fixed_.exampleCells = exampleCells_.data();
  for (int column = 1; column <= 4; ++column) {
    fixed_.headings[column - 1] = FigureSession::ColumnHeading(column);
  }
  fixed_.chargeNote = kNoPositiveChargeText;
  fixed_.paperItemSize = PaperFigure::kItemSize;
  fixed_.help = HelpText().data();
}

WebModule& TheModule() {
  // Two full segment stores and the picture: on the heap, never destroyed.
  static WebModule* const module = new WebModule();
  return *module;
}

char* WebModule::TextBuffer(int length) {
  // A negative length counts as 0. The pointer holds until the next call, which may move the text.
  textIn_.assign(static_cast<std::size_t>(length < 0 ? 0 : length), '\0');
  return textIn_.data();
}

std::byte* WebModule::BytesBuffer(int length) {
  bytesIn_.assign(static_cast<std::size_t>(length < 0 ? 0 : length), std::byte{0});
  return bytesIn_.data();
}

ChargeTexts WebModule::CellsFromText() const {
  ChargeTexts texts;
  std::size_t at = 0;
  for (auto& row : texts) {
    for (std::string& cell : row) {
      // Each cell ends with a zero byte, the last one too. For 5, zero, -3, zero the first search
      // ends at 1 and gives "5"; the next starts at 2, ends at 4 and gives "-3". Two zeros in a
      // row give an empty cell.
      const std::size_t end = textIn_.find('\0', at);
      if (end == std::string::npos) throw std::invalid_argument("The grid's texts are incomplete");
      cell = textIn_.substr(at, end - at);
      at = end + 1;
    }
  }
  return texts;
}

void WebModule::AnswerPaper(PaperFigure paper) {
  // Moved into the member first: the pointers below must lead into paper_, not into the argument,
  // which ends with this call.
  paper_ = std::move(paper);
  paperTexts_.clear();
  for (int i = 0; i < paper_.TextCount(); ++i) paperTexts_.push_back(paper_.Text(i).c_str());
  report_.data = paper_.Items().data();
  // Counts items of kItemSize doubles, whereas Publish counts bytes for answerBytes_.
  report_.dataSize = paper_.ItemCount();
  report_.dataTexts = paperTexts_.data();
}

// Leaves the view, mode and cell pointers alone, since Publish renews those only on a change.
void WebModule::Clear() {
  report_.ok = 0;
  report_.changes = 0;
  report_.errorText = report_.errorDetails = "";
  report_.errorEntry = report_.errorColumn = 0;
  report_.text = "";
  report_.data = nullptr;
  report_.dataSize = 0;
  report_.dataTexts = nullptr;
  answer_.clear();
  answerBytes_.clear();
}

void WebModule::Fail(std::string text, std::string details, int entry, int column) {
  // Kept in members so that the report's pointers outlive the arguments.
  errorText_ = std::move(text);
  errorDetails_ = std::move(details);
  report_.errorText = errorText_.c_str();
  report_.errorDetails = errorDetails_.c_str();
  report_.errorEntry = entry;
  report_.errorColumn = column;
}

// The picture's changed bands are always taken, so that the page never misses one; the texts
// are made again only where they changed.
void WebModule::Publish(Changes changes) {
  report_.changes = changes.Bits();
  FigureSession& session = figure_.Session();
  PixelSurface& picture = figure_.Canvas().Picture();
  const std::vector<PixelRect> runs = picture.TakeChangedRuns();
  mirror_.Update(picture, runs);
  bands_.clear();
  for (const PixelRect& run : runs) {
    bands_.insert(bands_.end(), {run.left, run.top, run.right, run.bottom});
  }
  report_.deviceWidth = picture.DeviceWidth();
  report_.deviceHeight = picture.DeviceHeight();
  // Fetched after Update, which may move the bytes when the device size changes.
  report_.rgba = mirror_.Bytes();
  // Counts rectangles, not numbers: 2 runs put 8 numbers into bands_.
  report_.bandCount = static_cast<std::int32_t>(runs.size());
  report_.bands = bands_.data();
  labels_.clear();
  for (const RecordedLabel& label : figure_.Canvas().Labels().Labels()) {
    labels_.push_back({label.left, label.top, label.width, label.height, label.fontRgb,
                       label.boxRgb, label.size, label.text.c_str()});
  }
  report_.labelCount = static_cast<std::int32_t>(labels_.size());
  report_.labels = labels_.data();

  for (int i = 0; i < kViewValueCount; ++i) {
    const auto value = static_cast<ViewValue>(i);
    // The null test makes each text on the first Publish, even if changes does not name it.
    if (changes.Has(value) || report_.viewTexts[i] == nullptr) {
      viewTexts_[i] = session.ViewText(value);
      // Fetched again because the assignment may have moved the characters.
      report_.viewTexts[i] = viewTexts_[i].c_str();
    }
  }
  if (changes.Has(Changes::kMode) || report_.modeName == nullptr) {
    const Renderer& render = session.Scene().Render();
    modeName_ = ModeNames(render.StereoMode());
    report_.modeName = modeName_.c_str();
    report_.modeNumber = ModeNumber(render.StereoMode());
    report_.backRgb = Rgb(picture, render.BackColor());
    report_.drawRgb = Rgb(picture, render.DrawColor());
  }
  report_.lineWidth = session.LineWidth();
  report_.chargeNote = session.ShowsChargeNote() ? 1 : 0;
  // Bit 0 is the axes, bit 1 the arrowheads; both together give 3.
  report_.marks = (session.ShowsAxes() ? 1 : 0) | (session.ShowsArrowheads() ? 2 : 0);
  report_.dragTurns = session.DragTurns() ? 1 : 0;
  if (changes.Has(Changes::kCells) || report_.cells[0] == nullptr) {
    for (int i = 0; i < 16; ++i) {
      // Row by row, counting from 1: i = 6 is row 2, column 3.
      cells_[i] = session.Cell(i / 4 + 1, i % 4 + 1);
      report_.cells[i] = cells_[i].c_str();
    }
  }
  if (!answer_.empty()) report_.text = answer_.c_str();
  // Empty bytes leave data as it stands, so that what AnswerPaper put there survives.
  if (!answerBytes_.empty()) {
    report_.data = answerBytes_.data();
    report_.dataSize = static_cast<std::int32_t>(answerBytes_.size());
  }
}

}  // namespace vornalis::web
