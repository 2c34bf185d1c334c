/*
 * Gives Qt's accessibility layer the interfaces that describe spin buttons, value labels and
 * images to a screen reader. Once installed, the factory is called by Qt with a class name and an
 * object, and answers with a matching interface or null. A spin button's interface creates its two
 * halves on demand and keeps their ids; each half reads its state from the widget and passes a
 * press back to it.
 */
#include "app/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>

#include "app/timage.h"
#include "app/tlabel.h"
#include "app/tspin_button.h"

namespace vornalis {

namespace {

// One half of a spin button. It has no object of its own; the spin button's interface
// owns it.
class SpinHalfAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  SpinHalfAccessible(TSpinButton* spin, TSpinButton::Half half) : spin_(spin), half_(half) {}

  bool isValid() const override { return !spin_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return spin_ ? spin_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(spin_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    // Only the name is answered. A spin button named "Zoom" gives "Zoom up" and "Zoom down";
    // without a name the halves are plain "Up" and "Down".
    if (t != QAccessible::Name || !spin_) return {};
    const bool up = half_ == TSpinButton::Half::kUp;
    const QString owner = spin_->accessibleName();
    if (owner.isEmpty()) return up ? QStringLiteral("Up") : QStringLiteral("Down");
    return owner + (up ? QStringLiteral(" up") : QStringLiteral(" down"));
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!spin_) return {};
    const QRect half = spin_->HalfRect(half_);
    return {spin_->mapToGlobal(half.topLeft()), half.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!spin_) {
      state.invalid = true;
      return state;
    }
    state.disabled = !spin_->isEnabled();
    state.invisible = !spin_->isVisible();
    state.focusable = true;
    // Focus belongs to the whole widget, so the half it currently marks decides which of the two
    // reports it.
    state.focused = spin_->hasFocus() && spin_->FocusedHalf() == half_;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the conversion to void*: the action interface is the second base,
    // at another address than this.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && spin_) spin_->Press(half_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Becomes null when the widget is destroyed, which isValid and the other methods test, since a
  // client may still hold the half.
  QPointer<TSpinButton> spin_;
  TSpinButton::Half half_;
};

class SpinButtonAccessible : public QAccessibleWidget {
 public:
  explicit SpinButtonAccessible(TSpinButton* spin)
      : QAccessibleWidget(spin, QAccessible::Grouping) {}
  ~SpinButtonAccessible() override {
    // The halves have no QObject whose destruction would remove them from Qt's registry, so they
    // are deleted here by id; 0 marks one never created.
    for (const QAccessible::Id id : halves_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  int childCount() const override { return kHalves; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= kHalves) return nullptr;
    // Created at the first request, then found again by id, so repeated calls return the same
    // interface. Index 0 is up, 1 is down.
    QAccessible::Id& id = halves_[static_cast<std::size_t>(index)];
    if (id == 0) {
      const auto half = index == 0 ? TSpinButton::Half::kUp : TSpinButton::Half::kDown;
      id = QAccessible::registerAccessibleInterface(new SpinHalfAccessible(Spin(), half));
    }
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < kHalves; ++i) {
      // The id is tested first because child() would otherwise create the half just to compare it.
      if (halves_[static_cast<std::size_t>(i)] != 0 && this->child(i) == child) return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Qt passes screen coordinates, while HalfAt gets the widget's own.
    switch (Spin()->HalfAt(Spin()->mapFromGlobal(QPoint(x, y)))) {
      case TSpinButton::Half::kUp:
        return child(0);
      case TSpinButton::Half::kDown:
        return child(1);
      case TSpinButton::Half::kNone:
        break;
    }
    return nullptr;
  }

 private:
  static constexpr int kHalves = 2;
  TSpinButton* Spin() const { return static_cast<TSpinButton*>(widget()); }
  mutable std::array<QAccessible::Id, kHalves> halves_{};
};

// A label that shows a value: its name says what the value is, the value is its text.
class ValueLabelAccessible : public QAccessibleWidget {
 public:
  explicit ValueLabelAccessible(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    const QString shown = static_cast<const QLabel*>(widget())->text();
    if (t == QAccessible::Value) return shown;
    // With no accessible name the shown text serves as both name and value; with one, the base
    // class supplies the name.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return shown;
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ControlsFactory(const QString& key, QObject* object) {
  // Qt tries the object's class name, then those of its base classes, so a match makes the cast
  // valid for subclasses too.
  if (key == QLatin1String(TSpinButton::staticMetaObject.className())) {
    return new SpinButtonAccessible(static_cast<TSpinButton*>(object));
  }
  if (key == QLatin1String(TLabel::staticMetaObject.className())) {
    return new ValueLabelAccessible(static_cast<TLabel*>(object));
  }
  if (key == QLatin1String(TImage::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<TImage*>(object), QAccessible::Graphic);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  // A static local's initializer runs once, even with concurrent first calls.
  static const bool installed = [] {
    QAccessible::installFactory(&ControlsFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vornalis
