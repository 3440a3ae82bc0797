\echo Use "CREATE EXTENSION tessiora" to load this file. \quit

-- STRICT: NULL in, NULL out. IMMUTABLE only where the answer rests on the
-- code alone; what asks the places archive, or reads a two-digit year
-- against today's date, is STABLE. Every function is PARALLEL SAFE: each
-- worker reads the archive on its own.

CREATE FUNCTION codice_fiscale(cognome text, nome text, sesso text, data_nascita date, luogo text)
RETURNS text AS 'MODULE_PATHNAME', 'tessiora_codice_fiscale_pg'
LANGUAGE C STABLE STRICT PARALLEL SAFE;

CREATE FUNCTION codice_fiscale_errore(cognome text, nome text, sesso text, data_nascita date, luogo text)
RETURNS text AS 'MODULE_PATHNAME', 'tessiora_codice_fiscale_errore_pg'
LANGUAGE C STABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_valido(codice text)
RETURNS boolean AS 'MODULE_PATHNAME', 'tessiora_cf_valido_pg'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_esito(codice text)
RETURNS text AS 'MODULE_PATHNAME', 'tessiora_cf_esito_pg'
LANGUAGE C STABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_data_nascita(codice text)
RETURNS date AS 'MODULE_PATHNAME', 'tessiora_cf_data_nascita_pg'
LANGUAGE C STABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_sesso(codice text)
RETURNS text AS 'MODULE_PATHNAME', 'tessiora_cf_sesso_pg'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_luogo(codice text)
RETURNS text AS 'MODULE_PATHNAME', 'tessiora_cf_luogo_pg'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_comune(codice text)
RETURNS text AS 'MODULE_PATHNAME', 'tessiora_cf_comune_pg'
LANGUAGE C STABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_provincia(codice text)
RETURNS text AS 'MODULE_PATHNAME', 'tessiora_cf_provincia_pg'
LANGUAGE C STABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_verifica(codice text, cognome text, nome text, sesso text, data_nascita date, luogo text)
RETURNS text AS 'MODULE_PATHNAME', 'tessiora_cf_verifica_pg'
LANGUAGE C STABLE STRICT PARALLEL SAFE;

CREATE FUNCTION cf_omocodici(codice text)
RETURNS text[] AS 'MODULE_PATHNAME', 'tessiora_cf_omocodici_pg'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
