// A Qt window described for the translation rules: its own elements in a stable order, each
// with the kind the rules know it by and its texts, and the translated texts written back.
#pragma once

#include "localization/WindowDescription.h"

#include <functional>
#include <vector>

class QWidget;

namespace quillery {

// Dynamic properties a window's .ui sets on its elements (stdset="0"):
// - notTranslated (bool): the element shows run-time data and keeps its texts.
inline constexpr char NotTranslatedProperty[] = "notTranslated";
// - radioGroup (bool) on a QGroupBox: its radio buttons are the choices of one radio group,
//   translated as the group's items rather than as buttons of their own.
inline constexpr char RadioGroupProperty[] = "radioGroup";
// - fileFilter (string) on a QLineEdit with a browse button or on a QFileDialog: the filter its
//   browse dialog offers, descriptions and patterns separated by "|"
//   ("Templates (*.htm)|*.htm|All files (*)|*").
inline constexpr char FileFilterProperty[] = "fileFilter";
// - fontButton (bool) on a QPushButton: it picks a font and is captioned with the message Font.
inline constexpr char FontButtonProperty[] = "fontButton";

class TWindowElements {
public:
    // Walks the window's elements: the objects its .ui or its code made, in creation order,
    // never Qt's own parts of a widget ("qt_" names, the insides of combo boxes, tab widgets,
    // scroll areas, button boxes) and never another window.
    explicit TWindowElements(QWidget& window);

    TWindowDescription& Description() { return Described; }

    // Puts the description's caption and texts into the window; texts that did not change are
    // left alone.
    void WriteBack() const;

private:
    QWidget& Window;
    TWindowDescription Described;
    // One per element, writing its texts back into its widget; empty for kinds without texts.
    std::vector<std::function<void(const TWindowElement&)>> Writers;
};

} // namespace quillery
