#pragma once

// The command line of vepe-ctl: the command with its arguments and the
// options common to every command.

#include "settings_file/parameter_transfer.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace vepe::ctl {

enum class Verbosity { Quiet, Normal, Verbose };
enum class MonitorFormat { Csv, Jsonl };

struct CtlOptions
{
    QStringList command;          // "list", "settings save FILE", ...
    QString virtualLink;          // the socket; empty for USB
    QString device;               // a node or a serial number; empty for the only one
    bool demo = false;
    bool json = false;
    bool yes = false;
    int timeoutMs = 5000;         // the wait for the controller to answer
    Verbosity verbosity = Verbosity::Normal;
    int count = 0;                // monitor: lines before it ends; 0 until stopped
    MonitorFormat format = MonitorFormat::Csv;
    TransferSelection groups = TransferSelection::all();
    // firmware flash: files instead of the built-in images, a configuration
    // file instead of the images, where the backup goes, or none.
    QString image;
    QString bootloaderImage;
    QString configuration;
    QString backupFolder;
    bool noBackup = false;

    // A serial number given with --device.
    std::optional<std::uint32_t> deviceSerial() const;
};

class CtlCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CtlCommandLine)
public:
    struct Parse
    {
        std::optional<CtlOptions> options; // nothing: usage error, help or version
        QString text;                      // the error, the help or the version
        bool error = false;
    };

    static Parse parse(const QStringList &arguments);
    // The command names the group list of --groups takes.
    static QStringList groupNames();
    static std::optional<TransferSelection> parseGroups(const QString &list);
};

} // namespace vepe::ctl
