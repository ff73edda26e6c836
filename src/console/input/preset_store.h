#pragma once

// The preset values of the input window, kept in "ust_set.xml" in the
// ".set" folder of the console's data folder. The file holds one element
// per preset set ("itemp" delivery setpoints, "itemo" advance setpoints)
// under the root "fasr_input_settings"; each set holds its values as "i"
// elements in file-position order.

#include <QString>
#include <QStringList>

namespace vepe {

QString presetFilePath();

// Reads the set's first count values in file-position order. On entry
// values holds the value to use for each position the file does not have
// (it is padded with empty texts up to count); a value is taken from the
// file only when it is a whole number written with at most nine digits,
// white space around it allowed. Returns false and leaves values as they
// were when the file is missing, is not a well-formed preset file, or has
// no such set; true otherwise, also when the set has fewer values.
bool LoadPresets(const QString &name, QStringList &values, int count);

// Why a save failed: what could not be written, and why.
struct PresetSaveError
{
    enum class Reason {
        BadRequest,         // the set name is not an element name, or fewer values than count
        PermissionDenied,
        NoSuchFolder,
        NotAFolder,         // a file stands where a folder of the path should be
        DiskFull,           // also a full disc quota
        ReadOnlyFileSystem,
        Other,              // systemText says what
    };

    Reason reason = Reason::Other;
    QString path;       // the file or folder that could not be written; empty for BadRequest
    QString systemText; // the system's own words, as Qt's file classes give them
};

// The reason behind an error text of Qt's file classes: the text of an
// operating system error, alone or at the end after ": ".
PresetSaveError::Reason presetSaveReason(const QString &systemText);

// Writes the first count of values as the set's first count "i" elements,
// keeping every other set and any further element of this set as it was,
// and adding the set or its missing "i" elements. A file that cannot be
// read as a preset file is first copied to "ust_set.xml.broken" (or
// "ust_set.xml.broken-2", "-3", ... when that name is taken) and then
// replaced by a new file. The file is replaced in one step: a save that
// fails leaves the old file as it was, returns false and, when error is
// given, says why there. Temporary copies that a save cut off earlier left
// beside the file ("ust_set.xml." and six letters or digits) are removed
// first.
bool SavePresets(const QString &name, const QStringList &values, int count, PresetSaveError *error = nullptr);

} // namespace vepe
