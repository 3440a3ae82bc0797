/* The functions as a PostgreSQL extension: CREATE EXTENSION tessiora. Only
   conversions between PostgreSQL's values and the bridge's live here. */

#include "postgres.h"

#include "TessioraBridge.h"
#include "catalog/pg_type.h"
#include "fmgr.h"
#include "miscadmin.h"
#include "utils/array.h"
#include "utils/builtins.h"
#include "utils/date.h"
#include "utils/datetime.h"
#include "utils/guc.h"

/* Lets the server reject the library when it was built for a different major version. */
PG_MODULE_MAGIC;

void _PG_init(void);

/* Storage that PostgreSQL fills for tessiora.archivio. It is checked for NULL because prepare
   could otherwise pass a null path. */
static char* archive_setting = NULL;
/* Filled once by _PG_init and passed on every call as the fallback archive. */
static char installed_archive[MAXPGPATH];

void _PG_init(void)
{
    char share[MAXPGPATH];

    /* PGC_USERSET means any session may change the archive with SET. The default "" selects the
       usual search. */
    DefineCustomStringVariable("tessiora.archivio", "Archivio dei comuni delle funzioni del codice fiscale.",
                               "Vuoto: Data.prm nella cartella dei dati del server, altrimenti quello "
                               "installato con l'estensione.",
                               &archive_setting, "", PGC_USERSET, 0, NULL, NULL, NULL);
    /* Reserves the tessiora. prefix, so names under it other than tessiora.archivio are not kept
       as placeholders. */
    MarkGUCPrefixReserved("tessiora");
    /* The share directory is derived from the server executable's path, giving
       <share>/tessiora/Data.prm. */
    get_share_path(my_exec_path, share);
    snprintf(installed_archive, sizeof installed_archive, "%s/tessiora/Data.prm", share);
}

/* Every call names the archive the session's setting says; the bridge opens
   a new one only when it changes. */
static void prepare(void)
{
    /* Runs on every call after the arguments are read and just before the bridge call. It applies
       any change to the setting made since the previous call. */
    tessiora_use_archive(archive_setting != NULL ? archive_setting : "", installed_archive);
}

/* The value may have a short header, so the _ANY macros are used. The data is not NUL-terminated
   and points into the argument's memory, so size carries the length. */
static TessioraText argument_text(FunctionCallInfo fcinfo, int n)
{
    text* value = PG_GETARG_TEXT_PP(n);
    TessioraText result;
    result.data = VARDATA_ANY(value);
    result.size = VARSIZE_ANY_EXHDR(value);
    return result;
}

/* The birth date as the text AAAA-MM-GG the rules read; a date outside
   years 1-9999 as PostgreSQL writes it, which the rules then refuse. */
static TessioraText argument_date(FunctionCallInfo fcinfo, int n, char* buffer, size_t size)
{
    DateADT date = PG_GETARG_DATEADT(n);
    TessioraText result;
    int year = 0;
    int month = 0;
    int day = 0;

    /* DateADT counts days from 2000-01-01, and j2date expects a Julian day, hence adding
       POSTGRES_EPOCH_JDATE. For example, a DateADT of 0 becomes 2000-01-01. */
    if (!DATE_NOT_FINITE(date))
        j2date(date + POSTGRES_EPOCH_JDATE, &year, &month, &day);
    /* 'infinity', years above 9999 and BC dates fall back to date_out's text, truncated to size by
       strlcpy. */
    if (!DATE_NOT_FINITE(date) && year >= 1 && year <= 9999)
        snprintf(buffer, size, "%04d-%02d-%02d", year, month, day);
    else
        strlcpy(buffer, DatumGetCString(DirectFunctionCall1(date_out, DateADTGetDatum(date))), size);
    result.data = buffer;
    result.size = strlen(buffer);
    return result;
}

/* first is the argument index of the first person field: 0 for codice_fiscale and 1 for
   cf_verifica. person[3] points into date, so that buffer must outlive person. */
static void person_arguments(FunctionCallInfo fcinfo, int first, TessioraText* person, char* date, size_t size)
{
    person[0] = argument_text(fcinfo, first);
    person[1] = argument_text(fcinfo, first + 1);
    person[2] = argument_text(fcinfo, first + 2);
    person[3] = argument_date(fcinfo, first + 3, date, size);
    person[4] = argument_text(fcinfo, first + 4);
}

/* Wrong input is never an error, only NULL; an error is raised for the
   bridge's own failure alone (memory, a broken installation). */
static Datum text_result(FunctionCallInfo fcinfo, int status, TessioraText out)
{
    /* ereport(ERROR) does not return, so a failure never reaches the NULL or text branches. */
    if (status < 0)
        ereport(ERROR, (errcode(ERRCODE_INTERNAL_ERROR), errmsg("tessiora: errore interno")));
    if (status == 0)
        PG_RETURN_NULL();
    /* Copies the bridge's buffer into a new text before any later bridge call can overwrite it. */
    PG_RETURN_TEXT_P(cstring_to_text_with_len(out.data, (int)out.size));
}

PG_FUNCTION_INFO_V1(tessiora_codice_fiscale_pg);
Datum tessiora_codice_fiscale_pg(PG_FUNCTION_ARGS)
{
    TessioraText person[TessioraPersonFields];
    TessioraText out = {NULL, 0};
    /* Big enough for AAAA-MM-GG or date_out's text, and must stay alive until the bridge call
       returns. */
    char date[64];

    person_arguments(fcinfo, 0, person, date, sizeof date);
    prepare();
    return text_result(fcinfo, tessiora_codice_fiscale(person, &out), out);
}

PG_FUNCTION_INFO_V1(tessiora_codice_fiscale_errore_pg);
Datum tessiora_codice_fiscale_errore_pg(PG_FUNCTION_ARGS)
{
    TessioraText person[TessioraPersonFields];
    TessioraText out = {NULL, 0};
    char date[64];

    person_arguments(fcinfo, 0, person, date, sizeof date);
    prepare();
    return text_result(fcinfo, tessiora_codice_fiscale_errore(person, &out), out);
}

PG_FUNCTION_INFO_V1(tessiora_cf_valido_pg);
Datum tessiora_cf_valido_pg(PG_FUNCTION_ARGS)
{
    int status;

    prepare();
    status = tessiora_cf_valido(argument_text(fcinfo, 0));
    if (status < 0)
        ereport(ERROR, (errcode(ERRCODE_INTERNAL_ERROR), errmsg("tessiora: errore interno")));
    /* 0 gives false, not NULL. Only an internal failure raises an error. */
    PG_RETURN_BOOL(status == 1);
}

/* Builds a V1 function for each bridge call that takes one code and returns one text. The code is
   read before prepare, as in the other functions. */
#define CODE_TO_TEXT(name)                                                                                             \
    PG_FUNCTION_INFO_V1(tessiora_##name##_pg);                                                                        \
    Datum tessiora_##name##_pg(PG_FUNCTION_ARGS)                                                                       \
    {                                                                                                                  \
        TessioraText out = {NULL, 0};                                                                                  \
        TessioraText code = argument_text(fcinfo, 0);                                                                  \
        prepare();                                                                                                     \
        return text_result(fcinfo, tessiora_##name(code, &out), out);                                                  \
    }

CODE_TO_TEXT(cf_esito)
CODE_TO_TEXT(cf_sesso)
CODE_TO_TEXT(cf_luogo)
CODE_TO_TEXT(cf_comune)
CODE_TO_TEXT(cf_provincia)

PG_FUNCTION_INFO_V1(tessiora_cf_data_nascita_pg);
Datum tessiora_cf_data_nascita_pg(PG_FUNCTION_ARGS)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int status;

    prepare();
    status = tessiora_cf_data_nascita(argument_text(fcinfo, 0), &year, &month, &day);
    if (status < 0)
        ereport(ERROR, (errcode(ERRCODE_INTERNAL_ERROR), errmsg("tessiora: errore interno")));
    if (status == 0)
        PG_RETURN_NULL();
    /* Reverses the input conversion: date2j gives a Julian day and subtracting the epoch gives a
       DateADT. */
    PG_RETURN_DATEADT(date2j(year, month, day) - POSTGRES_EPOCH_JDATE);
}

PG_FUNCTION_INFO_V1(tessiora_cf_verifica_pg);
Datum tessiora_cf_verifica_pg(PG_FUNCTION_ARGS)
{
    TessioraText person[TessioraPersonFields];
    TessioraText out = {NULL, 0};
    TessioraText code = argument_text(fcinfo, 0);
    char date[64];

    person_arguments(fcinfo, 1, person, date, sizeof date);
    prepare();
    return text_result(fcinfo, tessiora_cf_verifica(code, person, &out), out);
}

PG_FUNCTION_INFO_V1(tessiora_cf_omocodici_pg);
Datum tessiora_cf_omocodici_pg(PG_FUNCTION_ARGS)
{
    TessioraText codes[TessioraHomonyms];
    Datum items[TessioraHomonyms];
    int status;
    int i;

    prepare();
    status = tessiora_cf_omocodici(argument_text(fcinfo, 0), codes);
    if (status < 0)
        ereport(ERROR, (errcode(ERRCODE_INTERNAL_ERROR), errmsg("tessiora: errore interno")));
    /* When the bridge gets the wrong number of codes, the result is NULL rather than an empty
       array. */
    if (status == 0)
        PG_RETURN_NULL();
    for (i = 0; i < TessioraHomonyms; ++i)
        items[i] = PointerGetDatum(cstring_to_text_with_len(codes[i].data, (int)codes[i].size));
    /* Builds a one-dimensional text[] from the copied codes: variable length (-1), passed by
       reference (false), int-aligned. */
    PG_RETURN_ARRAYTYPE_P(construct_array(items, TessioraHomonyms, TEXTOID, -1, false, TYPALIGN_INT));
}
