#pragma once

// The measurement base: the table IndSense, one record per measurement
// (the VAR and CONST amplitudes, their ratio, the moment, two numbers and
// a mark typed by the operator) grouped by its comment. Every statement
// binds its values; nothing typed by a person becomes statement text.
// Failures come back as texts for the operator: what failed and what to do.
// Qt Core and Qt SQL only.

#include "sensorbase/base_location.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QSqlQuery;

namespace vepe {

// The columns of IndSense, in the order the table has them.
namespace column {
inline constexpr char kId[] = "Код";
inline constexpr char kVar[] = "Var";
inline constexpr char kConst[] = "Const";
inline constexpr char kVarConst[] = "VarConst";
inline constexpr char kComment[] = "Coment";
inline constexpr char kDate[] = "Data";
inline constexpr char kTempInt1[] = "TempInt1";
inline constexpr char kTempInt2[] = "TempInt2";
inline constexpr char kTempStr3[] = "TempStr3";

// What a column holds: the listings type their values by it, and the grid
// stands the numbers (Код among them) at the right.
enum class Kind { Date, Id, Text, Number, Other };
Kind kindOf(const QString &name);
} // namespace column

// The rows of one listing with the names of its columns. Values are typed:
// Код a qlonglong, the numbers double, Data a QDateTime, texts QString; a
// value the base holds as NULL is a null QVariant.
struct BaseTable
{
    QStringList columns;
    QList<QVariantList> rows;

    // The column's index, or -1.
    int columnOf(const char *name) const { return columns.indexOf(QString::fromUtf8(name)); }
    // The value in row, column; a null QVariant when either is missing.
    QVariant value(int row, const char *name) const;
};

// One measurement as the window adds it.
struct Measurement
{
    double var = 0.0;
    double constant = 0.0;
    double varConst = 0.0;
    QString comment;
    QDateTime at;
    double tempInt1 = 0.0;
    double tempInt2 = 0.0;
    QString tempStr3;
};

// A record taken from elsewhere (an older base): every number and the
// moment may be missing (a null QVariant).
struct ForeignRecord
{
    QVariant var;
    QVariant constant;
    QVariant varConst;
    QString comment;
    QVariant at;
    QVariant tempInt1;
    QVariant tempInt2;
    QString tempStr3;
};

// The longest comment the base takes, in characters: the index on Coment
// takes a value of at most some 2700 bytes, and a comment names a group.
inline constexpr int kCommentLargest = 500;

class SensorBase
{
    Q_DECLARE_TR_FUNCTIONS(SensorBase)
public:
    SensorBase();
    ~SensorBase();
    SensorBase(const SensorBase &) = delete;
    SensorBase &operator=(const SensorBase &) = delete;

    // Connects, creating the SQLite file, its folder and the table when
    // they are missing. False with errorText() when it cannot.
    bool open(const BaseLocation &location);
    // Disconnects; the status goes back to its first text.
    void close();
    bool isOpen() const { return m_open; }
    const BaseLocation &location() const { return m_location; }

    // A server connection that broke (the server restarted or went away)
    // while the base was open. The next operation connects again; so does
    // ensureOpen().
    bool isServerAway() const { return m_away; }
    // Whether the base can be used now: a server connection is checked and,
    // when broken, made again. False with errorText() (and the status says
    // the server is away) when it cannot.
    bool ensureOpen();

    // The last failure, for the operator.
    QString errorText() const { return m_error; }
    // The text of the status bar's panel.
    QString statusText() const;

    // Why a comment or mark cannot go into the base (a NUL character, which
    // a server refuses; a comment longer than kCommentLargest), for the
    // operator; empty when they can.
    static QString textProblem(const QString &comment, const QString &mark);

    // The group list: every comment with the earliest moment of its group.
    std::optional<BaseTable> groups();
    // The records of one group, oldest first.
    std::optional<BaseTable> records(const QString &comment);

    bool add(const Measurement &measurement);
    // Adds every record that the base can take, or none on a failure of the
    // base. A record whose texts it cannot take (textProblem()) is left out
    // and named in skipped ("record N: why", N counting from 1). Returns how
    // many were added.
    std::optional<int> addForeign(const QList<ForeignRecord> &records, QStringList *skipped = nullptr);
    bool deleteRecord(qint64 id);
    bool deleteGroup(const QString &comment);
    // Every record of the group oldComment gets newComment and the mark;
    // a newComment that exists already merges the two groups.
    bool renameGroup(const QString &oldComment, const QString &newComment, const QString &mark);

private:
    void disconnect();
    bool openSqlite();
    bool openPostgreSql();
    bool createTable();
    bool insert(QSqlQuery &query, const ForeignRecord &record);
    QVariant dateValue(const QVariant &at) const;
    std::optional<BaseTable> select(QSqlQuery &query, const QString &failure);
    bool fail(const QString &text);
    bool failStatement(const QString &what, const QSqlQuery &query);
    bool ready();
    bool serverAnswers();
    bool reconnect();

    BaseLocation m_location;
    QString m_connection;
    QString m_error;
    bool m_open = false;
    bool m_tried = false;
    bool m_away = false;
};

} // namespace vepe
