// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace controls {

// What changed on a control, so that the binding updates only that.
enum class Property {
    Geometry,
    Visible,
    Enabled,
    Text,
    ToolTip,
    Colors,
    Font,
    Items,
    Selection,
    ReadOnly,
    Picture,
    Value,
    Focus,
    Popup,
    Raise,
    ClientSize,
};

// Colours are signed 32-bit values: bits 0-7 red, 8-15 green, 16-23 blue; a
// value with the top bit set refers to a system colour by its low byte.
using Color = qint32;

constexpr Color systemColor(int index) {
    return static_cast<Color>(0x80000000u | static_cast<quint32>(index));
}
constexpr bool isSystemColor(Color c) {
    return c < 0;
}
constexpr Color rgbColor(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

// System colours a form starts with.
namespace system_colors {
constexpr Color kWindowBackground = systemColor(5);
constexpr Color kWindowText = systemColor(8);
constexpr Color kButtonFace = systemColor(15);
constexpr Color kButtonText = systemColor(18);
}  // namespace system_colors

struct Geometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Geometry&) const = default;
};

struct Font {
    QString face = QStringLiteral("Times New Roman");
    double size = 12;
    bool operator==(const Font&) const = default;
};

// A toolkit-neutral control: properties in twips and colour values, and an
// observer that the binding uses to mirror every change into a widget.
class Control {
  public:
    explicit Control(QString name) : m_name(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return m_name; }

    const Geometry& geometry() const { return m_geometry; }
    double left() const { return m_geometry.left; }
    double top() const { return m_geometry.top; }
    double width() const { return m_geometry.width; }
    double height() const { return m_geometry.height; }
    // Left, top, width and height in one move.
    void move(double left, double top, double width, double height);
    void setGeometry(const Geometry& g);
    void setWidth(double v) { move(left(), top(), v, height()); }
    void setHeight(double v) { move(left(), top(), width(), v); }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    const QString& toolTip() const { return m_toolTip; }
    void setToolTip(const QString& tip);

    Color backColor() const { return m_backColor; }
    void setBackColor(Color c);
    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color c);
    const Font& font() const { return m_font; }
    void setFont(const Font& f);
    void setFontName(const QString& face) { setFont({face, m_font.size}); }
    void setFontSize(double size) { setFont({m_font.face, size}); }

    void setObserver(std::function<void(Property)> observer) { m_observer = std::move(observer); }
    // Tells the observer of a change again: one that came after the change
    // learns what the change did.
    void retell(Property p) const { notify(p); }

  protected:
    void notify(Property p) const {
        if (m_observer) {
            m_observer(p);
        }
    }

  private:
    QString m_name;
    Geometry m_geometry;
    bool m_visible = true;
    bool m_enabled = true;
    QString m_toolTip;
    Color m_backColor = system_colors::kWindowBackground;
    Color m_foreColor = system_colors::kWindowText;
    Font m_font;
    std::function<void(Property)> m_observer;
};

}  // namespace controls
