#include "display_start.h"

#include "launch_arguments.h"
#include "sysutils.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <xcb/xcb.h>

namespace {

// The names Qt's platform plugins answer to.
QStringList platformNames()
{
    QStringList folders { QLibraryInfo::path(QLibraryInfo::PluginsPath)
        + QStringLiteral("/platforms") };
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty())
        folders.prepend(own);
    QStringList names;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue key : meta.value(QStringLiteral("MetaData"))
                                            .toObject()
                                            .value(QStringLiteral("Keys"))
                                            .toArray())
                names.append(key.toString().toLower());
        }
    }
    return names;
}

// NOTE: Qt ends a program that has no display with an abort; the checks come first, so that
// the program can say what is wrong and end as a program does. Placement is part of how the
// programs behave, so on a desktop with both, they take X rather than Wayland.
void checkDisplay(int argc, char** argv)
{
    QString platform = OptionValue(argc, argv, "-platform");
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QString display = OptionValue(argc, argv, "-display");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (platform.isEmpty()) {
        if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            throw Exception(QStringLiteral("Cannot start: no display (DISPLAY is not set)"));
        if (display.isEmpty()) {
            if (platformNames().contains(QStringLiteral("wayland")))
                return;
            throw Exception(
                QStringLiteral("Cannot start: no display (DISPLAY is not set, and Qt has no "
                               "Wayland platform)"));
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        platform = QStringLiteral("xcb");
    }
    const QString name = platform.section(QLatin1Char(':'), 0, 0).toLower();
    if (name == QLatin1String("xcb")) {
        xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        const bool failed = xcb_connection_has_error(connection) != 0;
        xcb_disconnect(connection);
        if (failed)
            throw Exception(QStringLiteral("Cannot open display \"%1\"").arg(display));
    } else if (!platformNames().contains(name)) {
        throw Exception(QStringLiteral("Cannot start on display \"%1\": no platform \"%2\"")
                            .arg(display, platform));
    }
}

} // namespace

std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv)
{
    KeepDisplayChoice(argc, argv);
    checkDisplay(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}
