// The functions as a DuckDB extension through its stable C API: "LOAD
// 'tessiora.duckdb_extension'". Each call works on a whole vector of rows.

#include "ModuleArchive.h"
#include "SqlFunctions.h"

// Defined before the include, because the header's macros use it to name the entry point.
#define DUCKDB_EXTENSION_NAME tessiora
#include <duckdb_extension.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Declares the API table that the entry point receives; the duckdb_ calls below go through it.
DUCKDB_EXTENSION_EXTERN

namespace {

using tessiora::SqlFunctions;

// DuckDB runs one query's vectors on several threads at once, while an
// SqlFunctions serves one thread: each call borrows one from this pool.
class Pool
{
public:
    explicit Pool(std::string installedArchive)
        : m_installedArchive(std::move(installedArchive))
    {}

    // archiveGeneration 0 matches a pool whose archive was never set, so a new member needs no
    // setArchive call until cf_archivio runs.
    struct Member
    {
        explicit Member(const std::string& installedArchive)
            : functions(installedArchive)
        {}
        SqlFunctions functions;
        std::uint64_t archiveGeneration = 0;
        std::string out;
    };

    // Holds a member for one call and returns it to the idle list in its destructor, also when the
    // call throws. A Loan can be neither copied nor moved, so borrow can return it only through
    // the guaranteed elision of a temporary.
    class Loan
    {
    public:
        Loan(Pool& pool, std::unique_ptr<Member> member)
            : m_pool(pool)
            , m_member(std::move(member))
        {}
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ~Loan() { m_pool.giveBack(std::move(m_member)); }
        Member& operator*() const { return *m_member; }
        Member* operator->() const { return m_member.get(); }

    private:
        Pool& m_pool;
        std::unique_ptr<Member> m_member;
    };

    // Takes the most recently returned idle member, or makes a new one outside the lock, and
    // brings it to the current archive before lending it. The path and generation are copied under
    // the lock, so a concurrent setArchive cannot change them halfway.
    Loan borrow()
    {
        std::unique_ptr<Member> member;
        std::string archive;
        std::uint64_t generation = 0;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_idle.empty()) {
                member = std::move(m_idle.back());
                m_idle.pop_back();
            }
            archive = m_archive;
            generation = m_generation;
        }
        if (!member)
            member = std::make_unique<Member>(m_installedArchive);
        // Generations are compared rather than paths, so naming the same path again still gives
        // each member fresh answers.
        if (member->archiveGeneration != generation) {
            member->functions.setArchive(archive);
            member->archiveGeneration = generation;
        }
        return Loan(*this, std::move(member));
    }

    // Only records the path; a member picks it up at its next borrow, and one lent at this moment
    // keeps the old archive until then.
    void setArchive(std::string_view path)
    {
        const std::lock_guard lock(m_mutex);
        m_archive = path;
        ++m_generation;
    }

    // Owners of the pool: 1 for the entry point, plus one for each function make builds; release
    // takes one away, and the last owner deletes the pool.
    std::atomic<int> registrations{1};

private:
    void giveBack(std::unique_ptr<Member> member)
    {
        if (!member)
            return;
        const std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(member));
    }

    std::string m_installedArchive;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Member>> m_idle;
    std::string m_archive;
    std::uint64_t m_generation = 0;
};

// Given to DuckDB as the destructor of each function's extra info, and called once by the entry
// point for its own reference.
void release(void* data)
{
    auto* pool = static_cast<Pool*>(data);
    if (--pool->registrations == 0)
        delete pool;
}

// A duckdb_string_t keeps a short string inside the struct and a longer one behind a pointer, with
// the length in the same place in both forms; a 16-character code is read through the pointer.
std::string_view textOf(const duckdb_string_t& text)
{
    const std::uint32_t length = text.value.inlined.length;
    if (length <= sizeof text.value.inlined.inlined)
        return {text.value.inlined.inlined, length};
    return {text.value.pointer.ptr, length};
}

// The arguments of one chunk: VARCHAR or DATE columns, each read as text.
class Arguments
{
public:
    // count is the number of parameters the function was registered with, at most MaxColumns. Each
    // column's type is looked up once per chunk, so one body serves both overloads that
    // addWithDate registers.
    Arguments(duckdb_data_chunk chunk, std::size_t count)
        : m_rows(duckdb_data_chunk_get_size(chunk))
    {
        for (std::size_t i = 0; i < count; ++i) {
            duckdb_vector vector = duckdb_data_chunk_get_vector(chunk, i);
            duckdb_logical_type type = duckdb_vector_get_column_type(vector);
            m_isDate[i] = duckdb_get_type_id(type) == DUCKDB_TYPE_DATE;
            duckdb_destroy_logical_type(&type);
            m_data[i] = duckdb_vector_get_data(vector);
            // A null mask means every row of that column is valid, which anyNull tests before
            // reading it.
            m_validity[i] = duckdb_vector_get_validity(vector);
        }
        m_count = count;
    }

    idx_t rows() const { return m_rows; }
    bool anyNull(idx_t row) const
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_validity[i] != nullptr && !duckdb_validity_row_is_valid(m_validity[i], row))
                return true;
        }
        return false;
    }
    // A date's view lasts only until that column's next date is read, since m_dates keeps one text
    // per column; person reads each column once per row.
    std::string_view text(std::size_t column, idx_t row)
    {
        if (!m_isDate[column])
            return textOf(static_cast<const duckdb_string_t*>(m_data[column])[row]);
        // A date reaches the rules as the text a user would have typed.
        const duckdb_date date = static_cast<const duckdb_date*>(m_data[column])[row];
        const duckdb_date_struct parts = duckdb_from_date(date);
        m_dates[column] = tessiora::isoDate({parts.year, parts.month, parts.day});
        return m_dates[column];
    }
    // N consecutive columns starting at first; cf_verifica takes columns 1 to 5, after the code in
    // column 0.
    template <std::size_t N>
    std::array<std::string_view, N> person(std::size_t first, idx_t row)
    {
        std::array<std::string_view, N> fields;
        for (std::size_t i = 0; i < N; ++i)
            fields[i] = text(first + i, row);
        return fields;
    }

private:
    static constexpr std::size_t MaxColumns = 6;
    idx_t m_rows;
    std::size_t m_count = 0;
    std::array<void*, MaxColumns> m_data{};
    std::array<std::uint64_t*, MaxColumns> m_validity{};
    std::array<bool, MaxColumns> m_isDate{};
    std::array<std::string, MaxColumns> m_dates;
};

// The output's validity mask is made writable only at the first NULL, so a vector without NULLs
// never gets one.
class Results
{
public:
    explicit Results(duckdb_vector output)
        : m_output(output)
    {}
    void setNull(idx_t row)
    {
        if (m_validity == nullptr) {
            duckdb_vector_ensure_validity_writable(m_output);
            m_validity = duckdb_vector_get_validity(m_output);
        }
        duckdb_validity_set_row_invalid(m_validity, row);
    }
    // DuckDB copies the text into the vector, so m.out can be reused for the next row.
    void setText(idx_t row, std::string_view text)
    {
        duckdb_vector_assign_string_element_len(m_output, row, text.data(), text.size());
    }
    // Typed access for fixed-size results: BOOLEAN, DATE and list entries.
    template <typename T>
    T* data()
    {
        return static_cast<T*>(duckdb_vector_get_data(m_output));
    }
    duckdb_vector vector() const { return m_output; }

private:
    duckdb_vector m_output;
    std::uint64_t* m_validity = nullptr;
};

// Runs body(member, arguments, results, row) on every row without a NULL
// argument; an exception becomes DuckDB's error for the query, never one
// through its C frames.
template <std::size_t Count, typename Body>
void eachRow(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output, Body&& body)
{
    try {
        auto& pool = *static_cast<Pool*>(duckdb_scalar_function_get_extra_info(info));
        // One member serves the whole chunk, so its rows share one set of scratch strings and take
        // the pool's lock only twice.
        Pool::Loan member = pool.borrow();
        Arguments arguments(input, Count);
        Results results(output);
        for (idx_t row = 0; row < arguments.rows(); ++row) {
            // A NULL argument gives NULL without calling body, so cf_valido answers NULL, not
            // false, for a NULL code.
            if (arguments.anyNull(row))
                results.setNull(row);
            else
                body(*member, arguments, results, row);
        }
    } catch (...) {
        // Every exception, a failed allocation included, gives this one message.
        duckdb_scalar_function_set_error(info, "tessiora: errore interno");
    }
}

void codiceFiscale(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    // Columns 0 to 4 are the person. A row whose data give no code is NULL, and its reason is what
    // codice_fiscale_errore returns.
    eachRow<5>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        if (m.functions.fiscalCode(a.person<5>(0, row), m.out))
            r.setText(row, m.out);
        else
            r.setNull(row);
    });
}

void codiceFiscaleErrore(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<5>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        if (m.functions.fiscalCode(a.person<5>(0, row), m.out))
            r.setNull(row);
        else
            r.setText(row, m.out);
    });
}

void cfValido(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<1>(info, input, output, [](Pool::Member&, Arguments& a, Results& r, idx_t row) {
        // BOOLEAN results go straight into the vector's data; isValid is static, so the member
        // goes unused.
        r.data<bool>()[row] = SqlFunctions::isValid(a.text(0, row));
    });
}

void cfEsito(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<1>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        // Every non-NULL code gets a verdict text, valid or not.
        m.functions.verdict(a.text(0, row), m.out);
        r.setText(row, m.out);
    });
}

void cfDataNascita(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<1>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        // wantPlace false skips the archive lookup. hasDate is false when the code cannot hold a
        // sound date or names a day that does not exist.
        const SqlFunctions::Reading reading = m.functions.read(a.text(0, row), false);
        if (!reading.hasDate) {
            r.setNull(row);
            return;
        }
        // hasDate means isValidDate held, so month and day fit the struct's narrow fields.
        const duckdb_date_struct parts{reading.birthDate.year,
                                       static_cast<std::int8_t>(reading.birthDate.month),
                                       static_cast<std::int8_t>(reading.birthDate.day)};
        r.data<duckdb_date>()[row] = duckdb_to_date(parts);
    });
}

void cfSesso(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<1>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        const SqlFunctions::Reading reading = m.functions.read(a.text(0, row), false);
        // Reading sets the sex only together with a sound date; the one character is sent as a
        // one-byte text.
        if (reading.hasDate)
            r.setText(row, std::string_view(&reading.sex, 1));
        else
            r.setNull(row);
    });
}

void cfLuogo(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<1>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        const SqlFunctions::Reading reading = m.functions.read(a.text(0, row), false);
        // Empty when the code's place positions do not hold a letter and three digits.
        if (reading.cadastralCode.empty())
            r.setNull(row);
        else
            r.setText(row, reading.cadastralCode);
    });
}

void cfComune(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<1>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        // Only this function and cf_provincia look the place up in the archive; a place the
        // archive does not know gives NULL.
        const SqlFunctions::Reading reading = m.functions.read(a.text(0, row), true);
        if (reading.place == nullptr)
            r.setNull(row);
        else
            r.setText(row, reading.place->name);
    });
}

void cfProvincia(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<1>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        const SqlFunctions::Reading reading = m.functions.read(a.text(0, row), true);
        if (reading.place == nullptr)
            r.setNull(row);
        else
            r.setText(row, reading.place->province);
    });
}

void cfVerifica(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    eachRow<6>(info, input, output, [](Pool::Member& m, Arguments& a, Results& r, idx_t row) {
        // Column 0 is the code and columns 1 to 5 are the person; NULL when the data give no code
        // to compare.
        if (m.functions.verification(a.text(0, row), a.person<5>(1, row), m.out))
            r.setText(row, m.out);
        else
            r.setNull(row);
    });
}

// Writes a LIST(VARCHAR). The codes of all rows go one after another into the list's child vector,
// and each row's entry gives its offset and length there. used counts the child's items across the
// chunk: a row with seven codes after two such rows gets offset 14 and length 7.
void cfOmocodici(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    idx_t used = 0;
    eachRow<1>(info, input, output, [&used](Pool::Member&, Arguments& a, Results& r, idx_t row) {
        const std::vector<std::string> codes = SqlFunctions::homonyms(a.text(0, row));
        if (codes.empty()) {
            r.setNull(row);
            return;
        }
        duckdb_vector child = duckdb_list_vector_get_child(r.vector());
        // Room for every code so far plus this row's; set_size then makes them part of the list.
        duckdb_list_vector_reserve(r.vector(), used + codes.size());
        for (const std::string& code : codes)
            duckdb_vector_assign_string_element_len(child, used++, code.data(), code.size());
        duckdb_list_vector_set_size(r.vector(), used);
        r.data<duckdb_list_entry>()[row] = {used - codes.size(), codes.size()};
    });
}

// cf_archivio(percorso) names the archive for this database ('' for the
// usual search) and gives the path back.
void cfArchivio(duckdb_function_info info, duckdb_data_chunk input, duckdb_vector output)
{
    // Each row sets the archive in turn, so a column of paths leaves the last one in force. The
    // lambda captures info because it needs the pool itself, not a member.
    eachRow<1>(info, input, output, [info](Pool::Member&, Arguments& a, Results& r, idx_t row) {
        const std::string_view path = a.text(0, row);
        static_cast<Pool*>(duckdb_scalar_function_get_extra_info(info))->setArchive(path);
        r.setText(row, path);
    });
}

// Registers functions on connection, each holding a counted reference to pool. ok turns false at
// the first failure and stays false, while the remaining functions are still tried.
struct Registrar
{
    duckdb_connection connection;
    Pool* pool;
    bool ok = true;

    // Builds the function without registering it; the caller registers it and then destroys the
    // handle.
    duckdb_scalar_function make(const char* name, const std::vector<duckdb_type>& parameters,
                                duckdb_logical_type result, duckdb_scalar_function_t call, bool isVolatile)
    {
        duckdb_scalar_function function = duckdb_create_scalar_function();
        duckdb_scalar_function_set_name(function, name);
        for (const duckdb_type parameter : parameters) {
            duckdb_logical_type type = duckdb_create_logical_type(parameter);
            duckdb_scalar_function_add_parameter(function, type);
            duckdb_destroy_logical_type(&type);
        }
        duckdb_scalar_function_set_return_type(function, result);
        duckdb_scalar_function_set_function(function, call);
        // The count rises before the pool is handed over, so a release that DuckDB runs when it
        // drops this function cannot free a pool that others still use.
        ++pool->registrations;
        duckdb_scalar_function_set_extra_info(function, pool, release);
        // Volatile keeps DuckDB from treating the call as constant and folding it, which matters
        // only for cf_archivio, whose effect is the point.
        if (isVolatile)
            duckdb_scalar_function_set_volatile(function);
        return function;
    }
    void add(const char* name, const std::vector<duckdb_type>& parameters, duckdb_logical_type result,
             duckdb_scalar_function_t call, bool isVolatile = false)
    {
        duckdb_scalar_function function = make(name, parameters, result, call, isVolatile);
        // The call comes before && ok, so an earlier failure does not skip this registration.
        ok = duckdb_register_scalar_function(connection, function) == DuckDBSuccess && ok;
        duckdb_destroy_scalar_function(&function);
    }
    // One name, the birth date (the parameter at dateAt) as a DATE or as
    // text AAAA-MM-GG: DuckDB casts neither to the other by itself.
    void addWithDate(const char* name, std::vector<duckdb_type> parameters, std::size_t dateAt,
                     duckdb_scalar_function_t call)
    {
        // Both overloads go into one set under one name, differing only in the date parameter;
        // they share call, which tells them apart by the column's type in Arguments.
        duckdb_scalar_function_set set = duckdb_create_scalar_function_set(name);
        duckdb_logical_type text = duckdb_create_logical_type(DUCKDB_TYPE_VARCHAR);
        for (const duckdb_type date : {DUCKDB_TYPE_DATE, DUCKDB_TYPE_VARCHAR}) {
            parameters[dateAt] = date;
            duckdb_scalar_function function = make(name, parameters, text, call, false);
            ok = duckdb_add_scalar_function_to_set(set, function) == DuckDBSuccess && ok;
            duckdb_destroy_scalar_function(&function);
        }
        duckdb_destroy_logical_type(&text);
        ok = duckdb_register_scalar_function_set(connection, set) == DuckDBSuccess && ok;
        duckdb_destroy_scalar_function_set(&set);
    }
    // For a plain result type: makes the logical type, registers, then destroys it.
    void add(const char* name, const std::vector<duckdb_type>& parameters, duckdb_type result,
             duckdb_scalar_function_t call, bool isVolatile = false)
    {
        duckdb_logical_type type = duckdb_create_logical_type(result);
        add(name, parameters, type, call, isVolatile);
        duckdb_destroy_logical_type(&type);
    }
};

} // namespace

DUCKDB_EXTENSION_ENTRYPOINT(duckdb_connection connection, duckdb_extension_info info,
                            struct duckdb_extension_access* access)
{
    Pool* pool = nullptr;
    try {
        // The archive is searched for relative to the file that holds codiceFiscale, which is this
        // extension's own file.
        pool = new Pool(tessiora::moduleArchive(reinterpret_cast<const void*>(&codiceFiscale),
                                                TESSIORA_DATA_FROM_MODULE "/Data.prm"));
    } catch (...) {
        // Any exception here is reported as a lack of memory.
        access->set_error(info, "tessiora: memoria esaurita");
        return false;
    }
    constexpr duckdb_type Text = DUCKDB_TYPE_VARCHAR;
    constexpr duckdb_type Day = DUCKDB_TYPE_DATE;
    Registrar r{connection, pool};
    r.addWithDate("codice_fiscale", {Text, Text, Text, Day, Text}, 3, codiceFiscale);
    r.addWithDate("codice_fiscale_errore", {Text, Text, Text, Day, Text}, 3, codiceFiscaleErrore);
    r.addWithDate("cf_verifica", {Text, Text, Text, Text, Day, Text}, 4, cfVerifica);
    r.add("cf_valido", {Text}, DUCKDB_TYPE_BOOLEAN, cfValido);
    r.add("cf_esito", {Text}, Text, cfEsito);
    r.add("cf_data_nascita", {Text}, DUCKDB_TYPE_DATE, cfDataNascita);
    r.add("cf_sesso", {Text}, Text, cfSesso);
    r.add("cf_luogo", {Text}, Text, cfLuogo);
    r.add("cf_comune", {Text}, Text, cfComune);
    r.add("cf_provincia", {Text}, Text, cfProvincia);
    duckdb_logical_type text = duckdb_create_logical_type(Text);
    duckdb_logical_type codes = duckdb_create_list_type(text);
    r.add("cf_omocodici", {Text}, codes, cfOmocodici);
    duckdb_destroy_logical_type(&codes);
    duckdb_destroy_logical_type(&text);
    // The only volatile function.
    r.add("cf_archivio", {Text}, Text, cfArchivio, true);
    // Drops the entry point's own reference, leaving the pool to the functions that were made;
    // functions registered before a failure stay registered.
    release(pool);
    if (!r.ok)
        access->set_error(info, "tessiora: impossibile registrare le funzioni");
    return r.ok;
}
