#pragma once

// One row of a list of people: its fields read by the column mapping, then
// its code computed, or the code it carries checked against the person.
// Every sentence it gives is the engine's own (dates, sex, places), the same
// the date box and codfisc give. Not thread-bound: a processor made in a
// worker thread is used there.

#include "ColumnMapping.h"
#include "Person.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

namespace tessiora {

class PlaceResolver;

class RowProcessor
{
public:
    struct Result
    {
        QString code;    // the code computed from the row's data, when it could be
        QString outcome; // «calcolato», «corrisponde», or what is wrong
        bool problem = false;
        QString detail; // more than the outcome says, for a tooltip: what data and code hold
    };

    // databasePath: the places archive to resolve birthplaces in.
    explicit RowProcessor(const QString& databasePath);
    ~RowProcessor();
    RowProcessor(const RowProcessor&) = delete;
    RowProcessor& operator=(const RowProcessor&) = delete;

    // readFault: what the reader had to guess at in this row (CsvTable's
    // rowFaults); a row with one is a problem whatever its outcome.
    Result process(const QStringList& row, const ColumnMapping& mapping, const QString& readFault = {});
    // Set once the places archive cannot be read: no row can be worked
    // through, and the work should stop with this Italian sentence.
    QString fatalError() const { return m_fatalError; }

private:
    struct RowData
    {
        QString surname;
        QString firstName;
        Sex sex = Sex::Male;
        Date birthDate;
        QString birthplace; // a name, with or without «(PR)», or a cadastral code
        QString province;   // from its own column; empty when there is none
        QString code;       // the code to check; empty to compute only
    };

    Result processFields(const QStringList& row, const ColumnMapping& mapping);
    // The rules themselves are the composer's: compose() for the code,
    // verify() to judge a code against the person, omocodes included.
    Result compute(const RowData& row);
    Result composeAndVerify(const RowData& row, const QString& cadastralCode);
    // The place's cadastral code, or the outcome that says why there is
    // none; note tells when the place did not exist on the birth date.
    bool resolvePlace(const RowData& row, QString& cadastralCode, QString& outcome, QString& note);

    Date m_today;
    std::unique_ptr<PlaceResolver> m_places;
    QString m_fatalError;
};

} // namespace tessiora

Q_DECLARE_METATYPE(tessiora::RowProcessor::Result)
