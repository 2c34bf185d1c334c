#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "rgba_mirror.h"
#include "session/cell_error.h"
#include "web_figure.h"
#include "web_report.h"

namespace vornalis::web {

// All the module keeps between the page's calls: the figure, the buffers the page writes its
// texts and bytes into, and what the last call reported. Every export runs one action
// through Run, the one place where an error leaves the module: nothing unwinds into
// JavaScript.
class WebModule {
 public:
  WebModule();
  WebModule(const WebModule&) = delete;
  WebModule& operator=(const WebModule&) = delete;

  WebFigure& Figure() { return figure_; }
  const Fixed& FixedData() const { return fixed_; }

  /// Room for `length` bytes of text or data that the next call reads.
  char* TextBuffer(int length);
  std::byte* BytesBuffer(int length);
  const std::string& Text() const { return textIn_; }
  const std::vector<std::byte>& Bytes() const { return bytesIn_; }

  /// The sixteen texts the page wrote into the text buffer, each ended by a NUL.
  ChargeTexts CellsFromText() const;

  // Answers an action may leave for the report.
  void Answer(std::string text) { answer_ = std::move(text); }
  void AnswerBytes(std::vector<std::byte> bytes) { answerBytes_ = std::move(bytes); }
  void AnswerPaper(PaperFigure paper);

  /// Runs `action` (giving Changes) and reports it; a failure reports its error and that
  /// everything shown but the grid may have changed.
  template <class Action>
  const Report* Run(Action&& action) {
    Clear();
    Changes changes;
    try {
      changes = action();
      report_.ok = 1;
    } catch (const CellError& error) {
      Fail(error.Text(), error.Details(), error.Entry(), error.Column());
    } catch (const Error& error) {
      Fail(error.Text(), error.Details(), 0, 0);
    } catch (const std::bad_alloc&) {
      Fail("Out of memory", {}, 0, 0);
    } catch (const std::exception& error) {
      Fail(error.what(), {}, 0, 0);
    }
    if (!report_.ok) changes = Changes::kEverything & ~Changes::kCells;
    Publish(changes);
    return &report_;
  }

 private:
  void Clear();
  void Fail(std::string text, std::string details, int entry, int column);
  void Publish(Changes changes);

  WebFigure figure_;
  RgbaMirror mirror_;
  Report report_{};
  Fixed fixed_{};
  std::vector<const char*> exampleTitles_, exampleCells_;
  std::string textIn_;
  std::vector<std::byte> bytesIn_;
  std::vector<std::int32_t> bands_;
  std::vector<ReportedLabel> labels_;
  std::string viewTexts_[4], modeName_, cells_[16], errorText_, errorDetails_, answer_;
  std::vector<std::byte> answerBytes_;
  PaperFigure paper_;
  std::vector<const char*> paperTexts_;
};

/// The page's one module state (and a worker's), made on first use.
WebModule& TheModule();

}  // namespace vornalis::web
