#include "admin/gui/ImageIcons.h"

#include "admin/core/ImageCatalogue.h"

#include <QIcon>
#include <QList>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <string_view>

// The pictures live in this static library: their resource registration is pulled in by hand.
static void LoadQuilleryIcons() {
    Q_INIT_RESOURCE(QuilleryIcons);
}

namespace quillery {

namespace {

// The theme the program's setup installs.
constexpr const char* InstalledTheme = "Adwaita";
constexpr int LargestSmallSize = 32;

QIcon Resource(const QString& file) {
    static const bool loaded = (LoadQuilleryIcons(), true);
    static_cast<void>(loaded);
    return QIcon(QStringLiteral(":/quillery/icons/") + file);
}

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Platforms without a desktop theme (offscreen, plain X) search only the resources: the
// system's icon folders are added, and the installed theme is asked when none is named.
void ChooseTheme() {
    static const bool chosen = [] {
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList system =
            QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                      QStandardPaths::LocateDirectory);
        for (const QString& folder : system)
            if (!paths.contains(folder))
                paths.append(folder);
        QIcon::setThemeSearchPaths(paths);
        const QString installed = QString::fromLatin1(InstalledTheme);
        const QString hicolor = QStringLiteral("hicolor");
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == hicolor)
            QIcon::setFallbackThemeName(installed);
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == hicolor)
            QIcon::setThemeName(installed);
        return true;
    }();
    static_cast<void>(chosen);
}

// A theme picture drawn only large (some themes keep their coloured pictures at 512 pixels)
// blurs at menu sizes: ours stands in for it.
bool DrawnForSmallSizes(const QIcon& icon) {
    const QList<QSize> sizes = icon.availableSizes();
    return std::any_of(sizes.begin(), sizes.end(),
                       [](const QSize& size) { return size.width() <= LargestSmallSize; });
}

} // namespace

QIcon OwnImageIcon(int index) {
    const TImageEntry* entry = ImageEntry(index);
    if (!entry)
        return QIcon();
    return Resource(Text(entry->Fallback));
}

QIcon ImageIcon(int index) {
    const TImageEntry* entry = ImageEntry(index);
    if (!entry)
        return QIcon();
    ChooseTheme();
    const QString name = Text(entry->ThemeName);
    const QIcon themed = QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
    return !themed.isNull() && DrawnForSmallSizes(themed) ? themed : OwnImageIcon(index);
}

QIcon ProgramIcon() {
    return Resource(QStringLiteral("program.svg"));
}

QIcon TrayIcon() {
    return Resource(QStringLiteral("tray.svg"));
}

} // namespace quillery
