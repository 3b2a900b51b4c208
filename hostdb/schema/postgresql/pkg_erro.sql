-- VAZOD.PKG_ERRO.mensagem_erro: the user text of a raw database error, as the SQLite
-- stand-in gives it: the driver's preamble lines dropped; the text registered in
-- vazod.mensagem_erro for the ORA code (the named constraint's first); else the
-- library's own error texts (vazod.pkg_erro__textos_biblioteca, written by the
-- stand-in's creator from the same table the SQLite routine reads); else the text of
-- an application error (ORA-20000 to ORA-20999); else the message itself.

-- The library's texts, in the order they are searched. Replaced by the creator.
CREATE OR REPLACE FUNCTION vazod.pkg_erro__textos_biblioteca()
RETURNS TABLE (ordem integer, inteira boolean, padrao text, texto text)
LANGUAGE sql IMMUTABLE AS $$ SELECT 0, false, ''::text, ''::text WHERE false $$;

-- The user text of one library entry for the message; NULL when it does not match.
-- A pattern's "%s" stands for any text, which goes into the "%s" of the user text.
CREATE OR REPLACE FUNCTION vazod.pkg_erro__texto_se_casa(message text, inteira boolean,
                                                         padrao text, texto text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    hole integer := strpos(padrao, '%s');
    before text;
    after text;
    start integer;
    first integer;
    found integer;
    last integer;
BEGIN
    IF hole = 0 THEN
        RETURN CASE WHEN strpos(message, padrao) > 0 THEN texto END;
    END IF;
    before := left(padrao, hole - 1);
    after := substr(padrao, hole + 2);
    IF inteira THEN
        start := CASE WHEN left(message, length(before)) = before THEN 1 ELSE 0 END;
    ELSE
        start := strpos(message, before);
    END IF;
    IF start = 0 THEN
        RETURN NULL;
    END IF;
    first := start + length(before);
    -- The last occurrence: the value itself may hold the closing text's quote.
    found := strpos(reverse(message), reverse(after));
    IF found = 0 THEN
        RETURN NULL;
    END IF;
    last := length(message) - found - length(after) + 2;
    IF last < first OR (inteira AND last + length(after) - 1 <> length(message)) THEN
        RETURN NULL;
    END IF;
    RETURN overlay(texto PLACING substr(message, first, last - first)
                   FROM strpos(texto, '%s') FOR 2);
END $$;

CREATE OR REPLACE FUNCTION vazod.pkg_erro__mensagem_erro(raw text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    message text := raw;
    line text;
    code text;
    after_code text;
    constraint_name text;
    registered text;
    own text;
BEGIN
    IF raw IS NULL OR raw = '' THEN
        RETURN NULL;
    END IF;
    LOOP
        message := ltrim(message, E' \t\r\n');
        line := btrim(split_part(replace(message, E'\r', E'\n'), E'\n', 1), E' \t');
        EXIT WHEN line NOT IN ('General SQL error.', 'General SQL error');
        message := substr(message, length(split_part(replace(message, E'\r', E'\n'), E'\n', 1)) + 1);
    END LOOP;
    message := btrim(message, E' \t\r\n');
    IF message = '' THEN
        RETURN NULL;
    END IF;
    code := substring(message FROM 'ORA-[0-9]{5}');
    IF code IS NOT NULL THEN
        -- What follows the code up to the next one: "(CONSTRAINT)" and the text.
        after_code := substr(message, strpos(message, code) + 9);
        after_code := coalesce(substring(after_code FROM '^(.*?)ORA-[0-9]{5}'), after_code);
        constraint_name := upper(btrim(substring(after_code FROM '\(([^)]*)\)'), E' \t\r\n'));
        IF constraint_name IS NULL OR constraint_name = '' OR constraint_name LIKE '% %' THEN
            constraint_name := '';
        END IF;
        SELECT m.mensagem INTO registered
          FROM vazod.mensagem_erro m
         WHERE m.codigo_erro = code AND (m.restricao IS NULL OR upper(m.restricao) = constraint_name)
         ORDER BY m.restricao IS NULL, m.id_mensagem
         LIMIT 1;
        IF registered IS NOT NULL THEN
            RETURN nullif(registered, '');
        END IF;
    END IF;
    SELECT vazod.pkg_erro__texto_se_casa(message, t.inteira, t.padrao, t.texto) INTO own
      FROM vazod.pkg_erro__textos_biblioteca() t
     WHERE vazod.pkg_erro__texto_se_casa(message, t.inteira, t.padrao, t.texto) IS NOT NULL
     ORDER BY t.ordem
     LIMIT 1;
    IF own IS NOT NULL THEN
        RETURN nullif(own, '');
    END IF;
    IF code IS NOT NULL AND substr(code, 5)::integer BETWEEN 20000 AND 20999 THEN
        IF left(after_code, 1) = ':' THEN
            after_code := substr(after_code, 2);
        END IF;
        RETURN nullif(btrim(after_code, E' \t\r\n'), '');
    END IF;
    RETURN message;
END $$;

-- RAISE_APPLICATION_ERROR(-20nnn, text) as PL/SQL raises it: "ORA-20nnn: text" (on
-- SQLite a routine of the stand-in too, beside mensagem_erro).
CREATE OR REPLACE FUNCTION public.raise_application_error(code numeric, message text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF code > -20000 OR code < -20999 THEN
        RAISE EXCEPTION 'ORA-21000: error number argument to raise_application_error of % is out of range', code;
    END IF;
    RAISE EXCEPTION 'ORA%: %', code, coalesce(message, '');
END $$;
