/*
 * Reads a window's object tree into a description and writes the changed texts back into the same
 * widgets. TWalker visits the tree, Describe gives each object a kind, its texts and a writer
 * closure, and Add appends element and writer to two parallel vectors. The caller changes texts
 * between construction and WriteBack, which pairs the two by index, so elements must not be
 * inserted, removed or reordered in between. The writers hold references to the widgets, which
 * therefore have to outlive them.
 */
#include "admin/gui/WindowElements.h"

#include "admin/gui/QtText.h"
#include "localization/LanguageFile.h"
#include "localization/WindowTexts.h"
#include "util/StringUtils.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace quillery {

namespace {

using K = TElementKind;
using TWriter = std::function<void(const TWindowElement&)>;

// The store keeps line breaks as CR LF; Qt's widgets break lines at LF alone.
std::string QtLineBreaks(std::string_view text) {
    return ReplaceAll(text, "\r\n", "\n");
}

QString WidgetText(std::string_view text) {
    return ToQString(QtLineBreaks(text));
}

// Calls the setter only for a text that differs from what the getter gives.
template <typename Object, typename Get, typename Set>
void Update(Object& object, Get get, Set set, std::string_view text) {
    // The comparison is made in Qt's form: a stored "a\r\nb" equals a widget's "a\nb", so the
    // setter and its change signals are spared.
    const QString next = WidgetText(text);
    if (std::invoke(get, object) != next)
        std::invoke(set, object, next);
}

// The same for the text at an index (a tab, a combo box item).
template <typename Object, typename Get, typename Set>
void UpdateAt(Object& object, Get get, Set set, int index, std::string_view text) {
    const QString next = WidgetText(text);
    if (std::invoke(get, object, index) != next)
        std::invoke(set, object, index, next);
}

void UpdateHint(QWidget& widget, const TWindowElement& element) {
    Update(widget, &QWidget::toolTip, &QWidget::setToolTip, element.Hint);
}

void UpdateFilter(QObject& object, const TWindowElement& element) {
    // An object without the property reads as an empty filter, so an empty text does not create
    // the property on it.
    const QString filter = ToQString(element.Filter);
    if (object.property(FileFilterProperty).toString() != filter)
        object.setProperty(FileFilterProperty, filter);
}

bool IsExactly(const QObject& object, const QMetaObject& type) {
    // Compares the meta-object itself, because qobject_cast accepts derived classes too: a QLabel
    // is also a QFrame and a QWidget, and a cast would take it for a panel.
    return object.metaObject() == &type;
}

// Widgets that hold other elements: their children are walked. Containers whose children are
// partly Qt's own (tab widgets, scroll areas, button boxes) are walked by their own rules.
bool HoldsElements(const QObject& object) {
    return IsExactly(object, QWidget::staticMetaObject) ||
           IsExactly(object, QFrame::staticMetaObject) || qobject_cast<const QGroupBox*>(&object) ||
           qobject_cast<const QSplitter*>(&object) ||
           qobject_cast<const QStackedWidget*>(&object) || qobject_cast<const QToolBar*>(&object) ||
           qobject_cast<const QMenuBar*>(&object) || qobject_cast<const QMenu*>(&object) ||
           qobject_cast<const QStatusBar*>(&object) || qobject_cast<const QDockWidget*>(&object) ||
           qobject_cast<const QMainWindow*>(&object) || qobject_cast<const QActionGroup*>(&object);
}

// Widgets that show no text a translator gives: panels, views of data, edits of data, bars.
bool CarriesNoTexts(const QObject& object) {
    // Describe asks this after its own kinds have failed to match, so true means an expected skip
    // and false an element of Unknown kind. QAbstractScrollArea also covers lists and text edits,
    // which is why those are tested before.
    return !object.isWidgetType() || HoldsElements(object) ||
           qobject_cast<const QTabWidget*>(&object) ||
           qobject_cast<const QAbstractScrollArea*>(&object) ||
           qobject_cast<const QDialogButtonBox*>(&object) ||
           qobject_cast<const QProgressBar*>(&object) ||
           qobject_cast<const QAbstractSpinBox*>(&object) ||
           qobject_cast<const QKeySequenceEdit*>(&object) ||
           qobject_cast<const QLineEdit*>(&object) || qobject_cast<const QFontComboBox*>(&object);
}

std::vector<QRadioButton*> Choices(QGroupBox& group) {
    // Direct children only, so a radio button inside a nested panel is no choice of this group.
    // Their order here is the order of the group's items.
    const QList<QRadioButton*> found =
        group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

bool IsRadioGroup(const QObject& object) {
    // A property that was not set converts to false, which leaves an unmarked group box a plain
    // one.
    return qobject_cast<const QGroupBox*>(&object) && object.property(RadioGroupProperty).toBool();
}

std::vector<std::string> PlainTextLines(const QString& text) {
    return SplitLines(FromQString(text));
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    // The break goes between lines, not after the last: "a" and "b" give "a\nb", and no lines give
    // an empty text.
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined += (i ? "\n" : "") + QtLineBreaks(lines[i]);
    return joined;
}

// Plain-text edits of either kind: their lines are the items.
template <typename Edit> TWriter DescribeLines(Edit& edit, TWindowElement& element) {
    element.Kind = K::MultiLineEdit;
    element.Hint = FromQString(edit.toolTip());
    element.Items = PlainTextLines(edit.toPlainText());
    return [&edit](const TWindowElement& texts) {
        UpdateHint(edit, texts);
        // The edit's present text goes through the same split and join before it is compared, so
        // what that round trip itself alters does not count as a change. An unneeded setPlainText
        // would reset the undo history and the cursor.
        const std::string joined = JoinedLines(texts.Items);
        if (JoinedLines(PlainTextLines(edit.toPlainText())) != joined)
            edit.setPlainText(ToQString(joined));
    };
}

TWriter DescribeAction(QAction& action, TWindowElement& element) {
    // The empty writer makes WriteBack pass over the separator.
    if (action.isSeparator())
        return {};
    // Entries a menu made for itself are menu items; the window's commands are actions.
    element.Kind = qobject_cast<QMenu*>(action.parent()) ? K::MenuItem : K::Action;
    // The category is derived from the object's name, which Base has filled in before Describe
    // runs.
    if (element.Kind == K::Action)
        element.Category = ActionCategory(element.Name);
    element.Caption = FromQString(action.text());
    // An action's hint is its status tip, unlike a widget's: Qt makes up a missing tool tip from
    // the action's text.
    element.Hint = FromQString(action.statusTip());
    return [&action](const TWindowElement& texts) {
        Update(action, &QAction::text, &QAction::setText, texts.Caption);
        Update(action, &QAction::statusTip, &QAction::setStatusTip, texts.Hint);
    };
}

TWriter DescribeMenu(QMenu& menu, TWindowElement& element) {
    element.Kind = K::MenuItem;
    element.Caption = FromQString(menu.title());
    // The hint belongs to the action that stands for the menu in a menu bar or parent menu, so it
    // is read and written there.
    element.Hint = FromQString(menu.menuAction()->statusTip());
    return [&menu](const TWindowElement& texts) {
        Update(menu, &QMenu::title, &QMenu::setTitle, texts.Caption);
        Update(*menu.menuAction(), &QAction::statusTip, &QAction::setStatusTip, texts.Hint);
    };
}

TWriter DescribeButton(QAbstractButton& button, TWindowElement& element) {
    if (qobject_cast<QPushButton*>(&button))
        element.Kind = button.property(FontButtonProperty).toBool() ? K::FontButton : K::PushButton;
    else if (auto* tool = qobject_cast<QToolButton*>(&button)) {
        // Such a button takes its text and tips from its default action; writing to the button as
        // well would set the two apart.
        if (tool->defaultAction())
            return {};
        // The parent decides: a button placed directly in a tool bar is a ToolButton, one
        // elsewhere a SpeedButton.
        element.Kind = qobject_cast<QToolBar*>(tool->parent()) ? K::ToolButton : K::SpeedButton;
    } else if (qobject_cast<QCheckBox*>(&button))
        element.Kind = K::CheckBox;
    else if (qobject_cast<QRadioButton*>(&button))
        element.Kind = K::RadioButton;
    else {
        // A button class not tested above is passed on as Unknown, with neither texts nor writer.
        element.Kind = K::Unknown;
        return {};
    }
    element.Caption = FromQString(button.text());
    element.Hint = FromQString(button.toolTip());
    return [&button](const TWindowElement& texts) {
        Update(button, &QAbstractButton::text, &QAbstractButton::setText, texts.Caption);
        UpdateHint(button, texts);
    };
}

TWriter DescribeLabel(QLabel& label, TWindowElement& element) {
    element.Kind = K::Label;
    element.Caption = FromQString(label.text());
    element.Hint = FromQString(label.toolTip());
    return [&label](const TWindowElement& texts) {
        Update(label, &QLabel::text, &QLabel::setText, texts.Caption);
        UpdateHint(label, texts);
    };
}

TWriter DescribeGroup(QGroupBox& group, TWindowElement& element) {
    element.Caption = FromQString(group.title());
    if (!IsRadioGroup(group)) {
        element.Kind = K::GroupBox;
        return [&group](const TWindowElement& texts) {
            Update(group, &QGroupBox::title, &QGroupBox::setTitle, texts.Caption);
        };
    }
    element.Kind = K::RadioGroup;
    // The writer keeps this list, so text i goes to the button that item i was read from, even if
    // the group gains children later.
    const std::vector<QRadioButton*> choices = Choices(group);
    for (const QRadioButton* choice : choices)
        element.Items.push_back(FromQString(choice->text()));
    return [&group, choices](const TWindowElement& texts) {
        Update(group, &QGroupBox::title, &QGroupBox::setTitle, texts.Caption);
        // The shorter of the two lists ends the loop: with three choices and two texts, the third
        // button keeps its caption.
        for (std::size_t i = 0; i < choices.size() && i < texts.Items.size(); ++i)
            Update(*choices[i], &QAbstractButton::text, &QAbstractButton::setText, texts.Items[i]);
    };
}

TWriter DescribeTabBar(QTabBar& bar, TWindowElement& element) {
    element.Kind = K::TabControl;
    for (int i = 0; i < bar.count(); ++i)
        element.Items.push_back(FromQString(bar.tabText(i)));
    return [&bar](const TWindowElement& texts) {
        // The count is read again at writing, so a bar that has lost tabs since it was described
        // is not indexed past its end.
        for (int i = 0; i < bar.count() && static_cast<std::size_t>(i) < texts.Items.size(); ++i)
            UpdateAt(bar, &QTabBar::tabText, &QTabBar::setTabText, i, texts.Items[i]);
    };
}

TWriter DescribeFilter(QObject& object, TWindowElement& element, TElementKind kind) {
    element.Kind = kind;
    // Only the filter is described: a file name typed into the edit is neither read nor written.
    // The property is the sole place it is stored; a dialog's own name filters are not set here.
    element.Filter = FromQString(object.property(FileFilterProperty).toString());
    return [&object](const TWindowElement& texts) { UpdateFilter(object, texts); };
}

TWriter DescribeList(QListWidget& list, TWindowElement& element) {
    // An item shows a check box once it has a check state (every item is user-checkable by
    // default, shown or not).
    bool checkable = false;
    for (int i = 0; i < list.count(); ++i)
        checkable = checkable || list.item(i)->data(Qt::CheckStateRole).isValid();
    // One item with a check state makes the whole list a check list. Items are described only in
    // that case; a plain list box yields its hint and no items, so its contents are treated as
    // data.
    element.Kind = checkable ? K::CheckList : K::ListBox;
    element.Hint = FromQString(list.toolTip());
    if (checkable) {
        for (int i = 0; i < list.count(); ++i) {
            element.Items.push_back(FromQString(list.item(i)->text()));
            // Pushed together with the item's text, so that Checked[i] belongs to Items[i].
            element.Checked.push_back(list.item(i)->checkState() == Qt::Checked);
        }
    }
    return [&list](const TWindowElement& texts) {
        UpdateHint(list, texts);
        for (int i = 0; i < list.count() && static_cast<std::size_t>(i) < texts.Items.size(); ++i) {
            QListWidgetItem& item = *list.item(i);
            Update(item, &QListWidgetItem::text, &QListWidgetItem::setText, texts.Items[i]);
            // With fewer marks than texts, the items past the last mark get their text and keep
            // their check state.
            if (static_cast<std::size_t>(i) >= texts.Checked.size())
                continue;
            // An item without a check state reads as unchecked and was recorded as false. It
            // compares equal here, so it does not gain a check box by being written back.
            if (const Qt::CheckState mark = texts.Checked[i] ? Qt::Checked : Qt::Unchecked;
                item.checkState() != mark)
                item.setCheckState(mark);
        }
    };
}

TWriter DescribeCombo(QComboBox& combo, TWindowElement& element) {
    element.Kind = K::ComboBox;
    element.Hint = FromQString(combo.toolTip());
    for (int i = 0; i < combo.count(); ++i)
        element.Items.push_back(FromQString(combo.itemText(i)));
    return [&combo](const TWindowElement& texts) {
        UpdateHint(combo, texts);
        // Entries are changed in place, which keeps the current index and the data attached to
        // them; clearing and refilling the box would lose both.
        for (int i = 0; i < combo.count() && static_cast<std::size_t>(i) < texts.Items.size(); ++i)
            UpdateAt(combo, &QComboBox::itemText, &QComboBox::setItemText, i, texts.Items[i]);
    };
}

// The element's kind and texts, and how to write them back; the first kind that fits decides,
// so a class derived from another is tested first.
TWriter Describe(QObject& object, TWindowElement& element) {
    if (auto* action = qobject_cast<QAction*>(&object))
        return DescribeAction(*action, element);
    if (auto* menu = qobject_cast<QMenu*>(&object))
        return DescribeMenu(*menu, element);
    // The walker does not descend into a file dialog, so its filter is all that is described of
    // it.
    if (auto* dialog = qobject_cast<QFileDialog*>(&object))
        return DescribeFilter(*dialog, element, K::FileDialog);
    if (auto* button = qobject_cast<QAbstractButton*>(&object))
        return DescribeButton(*button, element);
    if (auto* label = qobject_cast<QLabel*>(&object))
        return DescribeLabel(*label, element);
    if (auto* group = qobject_cast<QGroupBox*>(&object))
        return DescribeGroup(*group, element);
    if (auto* bar = qobject_cast<QTabBar*>(&object))
        return DescribeTabBar(*bar, element);
    // The property only has to exist, even with an empty value. A line edit without it falls
    // through to the end and is Skipped, its text being the user's.
    if (qobject_cast<QLineEdit*>(&object) && object.property(FileFilterProperty).isValid())
        return DescribeFilter(object, element, K::FileNameEdit);
    if (auto* list = qobject_cast<QListWidget*>(&object))
        return DescribeList(*list, element);
    // QFontComboBox is a QComboBox whose entries are font names, so it is kept out here and ends
    // as Skipped.
    if (qobject_cast<QComboBox*>(&object) && !qobject_cast<QFontComboBox*>(&object))
        return DescribeCombo(*qobject_cast<QComboBox*>(&object), element);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&object))
        return DescribeLines(*edit, element);
    // QTextBrowser derives from QTextEdit; it is excluded here and ends as Skipped, as a kind of
    // scroll area.
    if (qobject_cast<QTextEdit*>(&object) && !qobject_cast<QTextBrowser*>(&object))
        return DescribeLines(*qobject_cast<QTextEdit*>(&object), element);
    element.Kind = CarriesNoTexts(object) ? K::Skipped : K::Unknown;
    return {};
}

// Walks the window's objects and collects their elements.
class TWalker {
public:
    TWalker(TWindowDescription& described, std::vector<TWriter>& writers)
        : Described(described), Writers(writers) {}

    void Children(QObject& parent) {
        for (QObject* child : parent.children())
            Visit(*child);
    }

private:
    void Visit(QObject& object) {
        // Qt gives this prefix to helper objects inside its widgets, such as a scroll area's
        // viewport. Returning here also leaves out whatever lies below them.
        if (object.objectName().startsWith(QLatin1String("qt_")))
            return;
        const auto* widget = qobject_cast<QWidget*>(&object);
        // A dialog parented to this window appears among its children but is a window of its own,
        // described separately. Menus and file dialogs count as windows for Qt too, yet their
        // texts belong to this one, so they pass.
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget) &&
            !qobject_cast<const QFileDialog*>(widget))
            return;
        TWindowElement element = Base(object);
        TWriter writer = Describe(object, element);
        // Added before its contents are visited, so a container precedes its children. An unnamed
        // container is dropped by Add, but the walk still goes on into it.
        Add(std::move(element), std::move(writer));
        if (auto* tabs = qobject_cast<QTabWidget*>(&object)) {
            // The pages are children of a stack inside the tab widget, not of the tab widget
            // itself, so they are asked for by index, which also gives them in tab order.
            for (int i = 0; i < tabs->count(); ++i)
                Page(*tabs, *tabs->widget(i));
        } else if (auto* scroll = qobject_cast<QScrollArea*>(&object)) {
            // The content widget sits below the viewport, which the name test above would stop at.
            // It is null while the area has none.
            if (scroll->widget())
                Visit(*scroll->widget());
        } else if (auto* box = qobject_cast<QDialogButtonBox*>(&object)) {
            // A standard button that still has no name is visited but dropped by Add, so
            // NameDialogButtons has to run before the window is described.
            for (QAbstractButton* button : box->buttons())
                Visit(*button);
        } else if (IsRadioGroup(object)) {
            // The choices are already the group's items; visiting them as well would give each
            // text a second element and a second writer. Other children, such as a label or an
            // edit beside the choices, are elements of their own.
            for (QObject* child : object.children())
                if (!qobject_cast<QRadioButton*>(child))
                    Visit(*child);
        } else if (HoldsElements(object)) {
            Children(object);
        }
    }

    // A page of a tab widget: its tab text is its caption, its children are elements.
    void Page(QTabWidget& tabs, QWidget& page) {
        // A page does not go through Visit, which would describe it by its own class and miss the
        // tab's text.
        TWindowElement element = Base(page);
        element.Kind = K::TabSheet;
        element.Caption = FromQString(tabs.tabText(tabs.indexOf(&page)));
        // The index is looked up again at writing, since the tab may have moved after the page was
        // described.
        Add(std::move(element), [&tabs, &page](const TWindowElement& texts) {
            UpdateAt(tabs, &QTabWidget::tabText, &QTabWidget::setTabText, tabs.indexOf(&page),
                     texts.Caption);
        });
        Children(page);
    }

    static TWindowElement Base(const QObject& object) {
        TWindowElement element;
        element.Name = FromQString(object.objectName());
        element.ClassName = object.metaObject()->className();
        // The mark is only recorded: WriteBack does not look at it, so leaving such texts
        // unchanged is up to whoever alters the description.
        element.NotTranslated = object.property(NotTranslatedProperty).toBool();
        return element;
    }

    // Elements without a name have no keys.
    void Add(TWindowElement element, TWriter writer) {
        if (element.Name.empty())
            return;
        // Both vectors grow together, with an empty writer where there is nothing to write, which
        // keeps their indexes matched.
        Described.Elements.push_back(std::move(element));
        Writers.push_back(std::move(writer));
    }

    TWindowDescription& Described;
    std::vector<TWriter>& Writers;
};

} // namespace

TWindowElements::TWindowElements(QWidget& window) : Window(window) {
    Described.Name = FromQString(window.objectName());
    Described.Caption = FromQString(window.windowTitle());
    // The walker is a temporary that fills the two members through references. The window itself
    // is no element: its name and caption stand in the description's own fields.
    TWalker(Described, Writers).Children(window);
}

void TWindowElements::WriteBack() const {
    Update(Window, &QWidget::windowTitle, &QWidget::setWindowTitle, Described.Caption);
    // The test skips elements without texts; calling an empty std::function would throw.
    for (std::size_t i = 0; i < Writers.size(); ++i)
        if (Writers[i])
            Writers[i](Described.Elements[i]);
}

} // namespace quillery
