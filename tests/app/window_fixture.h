#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/event_boundary.h"
#include "app/tapplication.h"
#include "app/tform1.h"

namespace vornalis::testing {

// Runs the event loop as the program does (waiting for events), so idle notifications come;
// QTest::qWait only polls and never lets the loop block.
inline void RunEventLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// A fresh window with its own figure, shown and activated like the program's, with
// error messages recorded instead of shown in a box.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetErrorReporter([this](const QString& message, const QString& details) {
      errors.push_back(message);
      errorDetails.push_back(details);
    });
    form = std::make_unique<TForm1>(qobject_cast<TApplication*>(qApp));
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QApplication::processEvents();
  }

  void TearDown() override {
    form.reset();
    SetErrorReporter(nullptr);
  }

  QString Label(QLabel* label) const { return label->text(); }
  QImage Picture() const { return form->Controls().Image1->Canvas().Image(); }
  Renderer& Render() const { return form->Session().Scene().Render(); }
  ViewGeometry& View() const { return form->Session().Scene().View(); }

  /// Clicks the upper or lower half of a spin button with the mouse.
  static void ClickSpin(QWidget* spin, bool up) {
    const QPoint at(spin->width() / 2, up ? spin->height() / 4 : spin->height() * 3 / 4);
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, at);
  }

  /// Opens the editor of the first charge cell, which then has the focus.
  QLineEdit* EditCell() {
    form->Controls().StringGrid1->setFocus();
    form->Controls().StringGrid1->setCurrentCell(0, 0);
    QTest::keyClick(form->Controls().StringGrid1, Qt::Key_F2);
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
  }

  /// The kinds of place the focus may be in when a window key is pressed.
  struct FocusPlace {
    const char* name;
    std::function<void()> focus;
  };
  std::vector<FocusPlace> FocusPlaces() {
    return {
        {"cell editor", [this] { ASSERT_NE(EditCell(), nullptr); }},
        {"grid", [this] { form->Controls().StringGrid1->setFocus(); }},
        {"spin button", [this] { form->Controls().LatitudeSpinBtn->setFocus(); }},
        {"button", [this] { form->Controls().RecalculateBtn->setFocus(); }},
    };
  }

  std::unique_ptr<TForm1> form;
  std::vector<QString> errors;
  std::vector<QString> errorDetails;  // the message box's informative text, per error
};

}  // namespace vornalis::testing
