-- Oracle's functions with Oracle's semantics, under the names the engine's
-- PostgreSQL dialect gives them (ora_*): the counterpart of the SQLite driver's
-- compat functions (sqlite/compat), compiled into the engine as text
-- (CompatScript.h) for whoever creates a database the engine prints from. Every
-- object is public.ora_*, which is how a role's grants find them. '' is NULL: every
-- text result that would be empty is NULL. The session's NLS settings live in the
-- settings vazod.nls_numeric_characters and vazod.nls_date_format (Brazilian
-- defaults), set by ora_nls_set.

CREATE OR REPLACE FUNCTION public.ora_nls(name text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('vazod.' || lower(name), true), ''),
                    CASE upper(name) WHEN 'NLS_NUMERIC_CHARACTERS' THEN ',.'
                                     WHEN 'NLS_DATE_FORMAT' THEN 'DD/MM/YYYY' END)
$$;

CREATE OR REPLACE FUNCTION public.ora_nls_set(name text, value text) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('vazod.' || lower(name), value, false); SELECT NULL::void
$$;

-- Values as Oracle writes them into text: numbers without trailing zeros nor a
-- leading zero before the decimal character (the session's), dates in the
-- session's date format.
CREATE OR REPLACE FUNCTION public.ora_text(x text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(x, '') $$;

CREATE OR REPLACE FUNCTION public.ora_text(x numeric) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT replace(regexp_replace(trim_scale(x)::text, '^(-?)0\.', '\1.'),
                   '.', left(public.ora_nls('NLS_NUMERIC_CHARACTERS'), 1))
$$;

CREATE OR REPLACE FUNCTION public.ora_text(x double precision) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.ora_text(x::numeric) $$;

CREATE OR REPLACE FUNCTION public.ora_text(x timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT to_char(x, public.ora_nls('NLS_DATE_FORMAT')) $$;

CREATE OR REPLACE FUNCTION public.ora_sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$ SELECT localtimestamp(0) $$;

-- TRUNC of numbers and dates.
CREATE OR REPLACE FUNCTION public.ora_trunc(x numeric, digits integer DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(x, digits) $$;

CREATE OR REPLACE FUNCTION public.ora_trunc(x double precision, digits integer DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(x::numeric, digits) $$;

CREATE OR REPLACE FUNCTION public.ora_trunc(x timestamp, fmt text DEFAULT 'DD') RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$
    SELECT date_trunc(CASE WHEN upper(fmt) IN ('MM', 'MON', 'MONTH') THEN 'month'
                           WHEN upper(fmt) IN ('YYYY', 'YEAR', 'YY', 'Y') THEN 'year'
                           ELSE 'day' END, x)
$$;

-- TO_CHAR.
CREATE OR REPLACE FUNCTION public.ora_to_char(x numeric) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.ora_text(x) $$;

CREATE OR REPLACE FUNCTION public.ora_to_char(x double precision) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.ora_text(x) $$;

CREATE OR REPLACE FUNCTION public.ora_to_char(x numeric, fmt text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT nullif(to_char(x, fmt), '') $$;

CREATE OR REPLACE FUNCTION public.ora_to_char(x timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.ora_text(x) $$;

CREATE OR REPLACE FUNCTION public.ora_to_char(x timestamp, fmt text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT nullif(to_char(x, fmt), '') $$;

CREATE OR REPLACE FUNCTION public.ora_to_char(x text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(x, '') $$;

-- TO_NUMBER: the session's decimal character (a point too, when there is none).
CREATE OR REPLACE FUNCTION public.ora_to_number(x text) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    decimal_char text := left(public.ora_nls('NLS_NUMERIC_CHARACTERS'), 1);
    t text := btrim(x);
BEGIN
    IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
    IF decimal_char <> '.' AND position(decimal_char IN t) > 0 THEN
        t := replace(t, decimal_char, '.');
    END IF;
    -- Plain digits, the usual case (a book sorts by document numbers), cast outside the
    -- block that catches a failed cast: entering it starts a subtransaction, which costs
    -- more than the cast.
    IF t ~ '^[0-9]+$' THEN RETURN t::numeric; END IF;
    BEGIN
        RETURN t::numeric;
    EXCEPTION WHEN invalid_text_representation THEN
        RAISE EXCEPTION 'ORA-01722: invalid number';
    END;
END $$;

CREATE OR REPLACE FUNCTION public.ora_to_number(x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT x $$;

-- TO_DATE: text by the format (or 'dd/mm/yyyy[ hh24:mi[:ss]]'); dates pass.
CREATE OR REPLACE FUNCTION public.ora_to_date(x text, fmt text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF x IS NULL OR btrim(x) = '' THEN RETURN NULL; END IF;
    IF fmt IS NOT NULL THEN RETURN to_timestamp(x, fmt)::timestamp(0); END IF;
    IF btrim(x) !~ '^\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d{1,2}(:\d{1,2})?)?$' THEN
        RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected';
    END IF;
    RETURN to_timestamp(btrim(x), CASE WHEN length(btrim(x)) > 16 THEN 'DD/MM/YYYY HH24:MI:SS'
                                       WHEN length(btrim(x)) > 10 THEN 'DD/MM/YYYY HH24:MI'
                                       ELSE 'DD/MM/YYYY' END)::timestamp(0);
END $$;

CREATE OR REPLACE FUNCTION public.ora_to_date(x timestamp, fmt text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT x $$;

-- wm_concat: the values joined by commas.
CREATE OR REPLACE FUNCTION public.ora_wm_concat_step(state text, x text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN x IS NULL OR x = '' THEN state
                WHEN state IS NULL THEN x ELSE state || ',' || x END
$$;

CREATE OR REPLACE FUNCTION public.ora_wm_concat_step(state text, x numeric) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.ora_wm_concat_step(state, public.ora_text(x)) $$;

DROP AGGREGATE IF EXISTS public.ora_wm_concat(text);
CREATE AGGREGATE public.ora_wm_concat(text) (SFUNC = public.ora_wm_concat_step, STYPE = text);
DROP AGGREGATE IF EXISTS public.ora_wm_concat(numeric);
CREATE AGGREGATE public.ora_wm_concat(numeric) (SFUNC = public.ora_wm_concat_step, STYPE = text);

-- Text functions ('' is NULL; positions as Oracle counts them).
CREATE OR REPLACE FUNCTION public.ora_upper(x text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(upper(x), '') $$;

CREATE OR REPLACE FUNCTION public.ora_lower(x text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(lower(x), '') $$;

-- PL/pgSQL: the server cannot inline it where the text is a subquery or a function call
-- (it is used more than once), and a SQL function run as such costs about four times
-- as much a call (a book formats two columns of every record with it).
CREATE OR REPLACE FUNCTION public.ora_substr(x text, pos numeric, len numeric DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF pos < 0 AND length(x) + trunc(pos) < 0 THEN RETURN NULL; END IF; -- before the start
    RETURN CASE WHEN len IS NOT NULL AND len < 1 THEN NULL
                ELSE nullif(substr(x, CASE WHEN pos = 0 THEN 1
                                           WHEN pos < 0 THEN length(x) + trunc(pos)::int + 1
                                           ELSE trunc(pos)::int END,
                                   coalesce(trunc(len)::int, length(x))), '') END;
END $$;

CREATE OR REPLACE FUNCTION public.ora_substr(x numeric, pos numeric, len numeric DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.ora_substr(public.ora_text(x), pos, len) $$;

CREATE OR REPLACE FUNCTION public.ora_lob_substr(x text, len numeric DEFAULT 32767, pos numeric DEFAULT 1) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT public.ora_substr(x, pos, len) $$;

CREATE OR REPLACE FUNCTION public.ora_trim(x text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(btrim(x, ' '), '') $$;

CREATE OR REPLACE FUNCTION public.ora_ltrim(x text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(ltrim(x, chars), '') $$;

CREATE OR REPLACE FUNCTION public.ora_rtrim(x text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rtrim(x, chars), '') $$;

CREATE OR REPLACE FUNCTION public.ora_instr(x text, part text, pos numeric DEFAULT 1) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN x IS NULL OR part IS NULL OR part = '' THEN NULL
                WHEN strpos(substr(x, pos::int), part) = 0 THEN 0
                ELSE strpos(substr(x, pos::int), part) + pos::int - 1 END
$$;

CREATE OR REPLACE FUNCTION public.ora_lpad(x text, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(lpad(x, trunc(len)::int, pad), '') $$;

CREATE OR REPLACE FUNCTION public.ora_lpad(x numeric, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql STABLE AS $$ SELECT public.ora_lpad(public.ora_text(x), len, pad) $$;

CREATE OR REPLACE FUNCTION public.ora_rpad(x text, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rpad(x, trunc(len)::int, pad), '') $$;

CREATE OR REPLACE FUNCTION public.ora_replace(x text, search text, replacement text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(CASE WHEN search IS NULL OR search = '' THEN x
                       ELSE replace(x, search, coalesce(replacement, '')) END, '')
$$;

CREATE OR REPLACE FUNCTION public.ora_mod(n numeric, m numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN m = 0 THEN n ELSE mod(n, m) END $$;
