#pragma once

// Which column of a list holds which of a person's data.

#include <QString>
#include <QStringList>

#include <array>

namespace tessiora {

class ColumnMapping
{
public:
    enum Field
    {
        Surname,
        FirstName,
        Sex,
        BirthDate,
        Birthplace,
        Code,     // optional: an existing fiscal code to check
        Province, // optional: the birthplace's province, for names several places share
        FieldCount
    };
    static constexpr int NoColumn = -1;

    // The name of the field as the window shows it ("Cognome", …).
    static QString fieldName(Field field);
    // Each field on the column whose header plainly names it
    // ("Data di nascita", "data_nascita", "DataNascita"…); others unmapped.
    static ColumnMapping guess(const QStringList& header);
    // The column a user names: by its header, compared as guess() compares
    // them ("data nascita" finds "DATA_NASCITA"), or by its number from 1.
    // NoColumn when none answers to it.
    static int findColumn(const QStringList& header, const QString& name);

    int column(Field field) const { return m_columns[static_cast<std::size_t>(field)]; }
    void setColumn(Field field, int column) { m_columns[static_cast<std::size_t>(field)] = column; }
    bool hasCode() const { return column(Code) != NoColumn; }
    // The fields every row needs that no column gives, in the window's order.
    QStringList missingFields() const;
    // One column feeds one field: an Italian sentence naming the column and
    // the fields when one is mapped twice (header gives its name), empty
    // otherwise. A column read as two things computes wrong codes unseen.
    QString conflict(const QStringList& header) const;

private:
    bool feedsAField(int column) const;

    std::array<int, FieldCount> m_columns = {NoColumn, NoColumn, NoColumn, NoColumn,
                                             NoColumn, NoColumn, NoColumn};
};

} // namespace tessiora
