#pragma once

/* The functions as the PostgreSQL module's C code calls them: plain C
   types, no exception ever leaving, nothing of PostgreSQL's inside. A
   text returned stays valid until the next call. Every function returns
   1 for a value, 0 for NULL and -1 for an internal failure. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TessioraText
{
    const char* data;
    size_t size;
} TessioraText;

enum
{
    TessioraPersonFields = 5,
    TessioraHomonyms = 7
};

/* archive: the session's tessiora.archivio, "" for the usual search;
   installed: the archive installed beside the module. */
void tessiora_use_archive(const char* archive, const char* installed);

int tessiora_codice_fiscale(const TessioraText* person, TessioraText* out);
int tessiora_codice_fiscale_errore(const TessioraText* person, TessioraText* out);
int tessiora_cf_valido(TessioraText code);
int tessiora_cf_esito(TessioraText code, TessioraText* out);
int tessiora_cf_data_nascita(TessioraText code, int* year, int* month, int* day);
int tessiora_cf_sesso(TessioraText code, TessioraText* out);
int tessiora_cf_luogo(TessioraText code, TessioraText* out);
int tessiora_cf_comune(TessioraText code, TessioraText* out);
int tessiora_cf_provincia(TessioraText code, TessioraText* out);
int tessiora_cf_verifica(TessioraText code, const TessioraText* person, TessioraText* out);
/* out receives TessioraHomonyms codes. */
int tessiora_cf_omocodici(TessioraText code, TessioraText* out);

#ifdef __cplusplus
}
#endif
