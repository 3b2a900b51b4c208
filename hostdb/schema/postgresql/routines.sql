-- The host system's routines on PostgreSQL, under the names the engine's dialect
-- gives them (schema.[pkg__]routine), with the per-connection state of an Oracle
-- session kept in session settings (vazod.*) and pg_temp tables:
-- the counterpart of hostdb/routines (SQLite). pkg_erro is in pkg_erro.sql.

-- The connection's user: set by set_usuario, else the default user.
CREATE OR REPLACE FUNCTION vazod.usuario() RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('vazod.usuario', true), ''),
                    (SELECT nome_usuario FROM vazod.usuario WHERE padrao = 1
                      ORDER BY nome_usuario LIMIT 1))
$$;

CREATE OR REPLACE FUNCTION vazod.set_usuario(nome text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF nome IS NOT NULL AND NOT EXISTS (SELECT 1 FROM vazod.usuario WHERE nome_usuario = nome) THEN
        RAISE EXCEPTION 'ORA-20002: Usuário % não cadastrado.', nome;
    END IF;
    PERFORM set_config('vazod.usuario', coalesce(nome, ''), false);
END $$;

-- Companies the connection's user may see.
CREATE VIEW vazod.empresas_permitidas AS
SELECT codigo_empresa FROM vazod.usuario_empresa WHERE nome_usuario = vazod.usuario();

CREATE OR REPLACE FUNCTION vazod.permissao_empresa(codigo numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM vazod.usuario_empresa
                              WHERE nome_usuario = vazod.usuario() AND codigo_empresa = codigo)
                THEN 1 ELSE 0 END
$$;

-- RIV_AVOZE: the company of the connection.
CREATE OR REPLACE FUNCTION vazod.riv_avoze__get_empresa() RETURNS bigint
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('vazod.empresa', true), '')::bigint $$;

CREATE OR REPLACE FUNCTION vazod.riv_avoze__set_empresa(codigo numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF codigo IS NOT NULL AND NOT EXISTS (SELECT 1 FROM zovir_ari.empresa WHERE codigo_empresa = codigo) THEN
        RAISE EXCEPTION 'ORA-20001: Empresa % não cadastrada.', public.ora_text(codigo);
    END IF;
    PERFORM set_config('vazod.empresa', coalesce(trunc(codigo)::text, ''), false);
END $$;

-- Text functions.
CREATE OR REPLACE FUNCTION vazod.so_numero(x text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(regexp_replace(x, '[^0-9]', '', 'g'), '') $$;

CREATE OR REPLACE FUNCTION vazod.so_numero(x numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT vazod.so_numero(x::text) $$;

-- Puts digits into a mask in which each '9' takes the next digit.
CREATE OR REPLACE FUNCTION vazod.aplica_mascara(digits text, mask text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    out text := '';
    next integer := 1;
    c text;
BEGIN
    FOREACH c IN ARRAY regexp_split_to_array(mask, '') LOOP
        IF c = '9' AND next <= length(digits) THEN
            out := out || substr(digits, next, 1);
            next := next + 1;
        ELSE
            out := out || c;
        END IF;
    END LOOP;
    RETURN out;
END $$;

CREATE OR REPLACE FUNCTION vazod.formata_cnpj(x text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := btrim(x, E' \t\r\n');
    digits text := regexp_replace(t, '[^0-9]', '', 'g');
BEGIN
    IF x IS NULL THEN RETURN NULL; END IF;
    IF digits = '' OR length(digits) > 14 THEN RETURN nullif(t, ''); END IF;
    IF length(digits) = 11 THEN RETURN vazod.aplica_mascara(digits, '999.999.999-99'); END IF;
    RETURN vazod.aplica_mascara(lpad(digits, 14, '0'), '99.999.999/9999-99');
END $$;

-- State registration layouts as the states publish them (as hostdb/routines).
CREATE OR REPLACE FUNCTION vazod.mascaras_inscricao() RETURNS TABLE (uf text, mascara text)
LANGUAGE sql IMMUTABLE AS $$
    VALUES ('AC', '99.999.999/999-99'), ('AL', '999999999'), ('AP', '999999999'),
           ('AM', '99.999.999-9'), ('BA', '999999-99'), ('BA', '9999999-99'),
           ('CE', '99999999-9'), ('DF', '99.999.999/999-99'), ('ES', '999.999.99-9'),
           ('GO', '99.999.999-9'), ('MA', '99999999-9'), ('MT', '9999999999-9'),
           ('MS', '99.999.999-9'), ('MG', '999.999.999/9999'), ('PA', '99-999999-9'),
           ('PB', '99999999-9'), ('PR', '99999999-99'), ('PE', '9999999-99'),
           ('PE', '99.9.999.9999999-9'), ('PI', '999999999'), ('RJ', '99.999.99-9'),
           ('RN', '99.999.999-9'), ('RN', '99.9.999.999-9'), ('RS', '999/9999999'),
           ('RO', '9999999999999-9'), ('RR', '99999999-9'), ('SC', '999.999.999'),
           ('SP', '999.999.999.999'), ('SE', '99999999-9'), ('TO', '99999999-9'),
           ('TO', '99.99.999999-9')
$$;

-- The digits of a state registration in the layout mascaras_inscricao() gives its
-- state for that number of digits (NULL where there is none). A registration is
-- formatted on every record of the book, so each layout is cut with substr in one CASE
-- the server inlines into the caller (no operator in it may be less than immutable): a
-- regular expression with groups, or a loop over the mask, costs several times as much.
CREATE OR REPLACE FUNCTION vazod.inscricao_no_layout(estado text, digitos text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE estado || ':' || length(digitos)::text
        WHEN 'AC:13' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 3) || '.' || substr(digitos, 6, 3) || '/' || substr(digitos, 9, 3) || '-' || substr(digitos, 12, 2)
        WHEN 'AL:9' THEN substr(digitos, 1, 9)
        WHEN 'AP:9' THEN substr(digitos, 1, 9)
        WHEN 'AM:9' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 3) || '.' || substr(digitos, 6, 3) || '-' || substr(digitos, 9, 1)
        WHEN 'BA:8' THEN substr(digitos, 1, 6) || '-' || substr(digitos, 7, 2)
        WHEN 'BA:9' THEN substr(digitos, 1, 7) || '-' || substr(digitos, 8, 2)
        WHEN 'CE:9' THEN substr(digitos, 1, 8) || '-' || substr(digitos, 9, 1)
        WHEN 'DF:13' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 3) || '.' || substr(digitos, 6, 3) || '/' || substr(digitos, 9, 3) || '-' || substr(digitos, 12, 2)
        WHEN 'ES:9' THEN substr(digitos, 1, 3) || '.' || substr(digitos, 4, 3) || '.' || substr(digitos, 7, 2) || '-' || substr(digitos, 9, 1)
        WHEN 'GO:9' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 3) || '.' || substr(digitos, 6, 3) || '-' || substr(digitos, 9, 1)
        WHEN 'MA:9' THEN substr(digitos, 1, 8) || '-' || substr(digitos, 9, 1)
        WHEN 'MT:11' THEN substr(digitos, 1, 10) || '-' || substr(digitos, 11, 1)
        WHEN 'MS:9' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 3) || '.' || substr(digitos, 6, 3) || '-' || substr(digitos, 9, 1)
        WHEN 'MG:13' THEN substr(digitos, 1, 3) || '.' || substr(digitos, 4, 3) || '.' || substr(digitos, 7, 3) || '/' || substr(digitos, 10, 4)
        WHEN 'PA:9' THEN substr(digitos, 1, 2) || '-' || substr(digitos, 3, 6) || '-' || substr(digitos, 9, 1)
        WHEN 'PB:9' THEN substr(digitos, 1, 8) || '-' || substr(digitos, 9, 1)
        WHEN 'PR:10' THEN substr(digitos, 1, 8) || '-' || substr(digitos, 9, 2)
        WHEN 'PE:9' THEN substr(digitos, 1, 7) || '-' || substr(digitos, 8, 2)
        WHEN 'PE:14' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 1) || '.' || substr(digitos, 4, 3) || '.' || substr(digitos, 7, 7) || '-' || substr(digitos, 14, 1)
        WHEN 'PI:9' THEN substr(digitos, 1, 9)
        WHEN 'RJ:8' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 3) || '.' || substr(digitos, 6, 2) || '-' || substr(digitos, 8, 1)
        WHEN 'RN:9' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 3) || '.' || substr(digitos, 6, 3) || '-' || substr(digitos, 9, 1)
        WHEN 'RN:10' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 1) || '.' || substr(digitos, 4, 3) || '.' || substr(digitos, 7, 3) || '-' || substr(digitos, 10, 1)
        WHEN 'RS:10' THEN substr(digitos, 1, 3) || '/' || substr(digitos, 4, 7)
        WHEN 'RO:14' THEN substr(digitos, 1, 13) || '-' || substr(digitos, 14, 1)
        WHEN 'RR:9' THEN substr(digitos, 1, 8) || '-' || substr(digitos, 9, 1)
        WHEN 'SC:9' THEN substr(digitos, 1, 3) || '.' || substr(digitos, 4, 3) || '.' || substr(digitos, 7, 3)
        WHEN 'SP:12' THEN substr(digitos, 1, 3) || '.' || substr(digitos, 4, 3) || '.' || substr(digitos, 7, 3) || '.' || substr(digitos, 10, 3)
        WHEN 'SE:9' THEN substr(digitos, 1, 8) || '-' || substr(digitos, 9, 1)
        WHEN 'TO:9' THEN substr(digitos, 1, 8) || '-' || substr(digitos, 9, 1)
        WHEN 'TO:11' THEN substr(digitos, 1, 2) || '.' || substr(digitos, 3, 2) || '.' || substr(digitos, 5, 6) || '-' || substr(digitos, 11, 1)
    END
$$;

CREATE OR REPLACE FUNCTION vazod.formata_rg_inscricao(x text, tipo text, estado text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    t text := btrim(x, E' \t\r\n');
    digits text;
    compact text;
BEGIN
    IF x IS NULL THEN RETURN NULL; END IF;
    IF upper(btrim(coalesce(tipo, ''))) = 'F' THEN
        -- An RG: eight digits and a check character, which may be X.
        IF t ~ '[^0-9xX. -]' THEN RETURN nullif(t, ''); END IF;
        compact := upper(regexp_replace(t, '[. -]', '', 'g'));
        IF length(compact) <> 9 OR strpos(left(compact, 8), 'X') > 0 THEN RETURN nullif(t, ''); END IF;
        RETURN substr(compact, 1, 2) || '.' || substr(compact, 3, 3) || '.' || substr(compact, 6, 3)
               || '-' || substr(compact, 9);
    END IF;
    IF t ~ '[A-Za-z]' THEN RETURN nullif(t, ''); END IF;
    digits := regexp_replace(t, '[^0-9]', '', 'g');
    RETURN coalesce(vazod.inscricao_no_layout(upper(btrim(coalesce(estado, ''))), digits), nullif(t, ''));
END $$;

-- Session settings: NLS parameters and text into numbers and dates.
CREATE OR REPLACE FUNCTION vazod.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('vazod.nls_language', 'BRAZILIAN PORTUGUESE', false),
           set_config('vazod.nls_territory', 'BRAZIL', false),
           set_config('vazod.nls_date_format', 'DD/MM/YYYY', false),
           set_config('vazod.nls_numeric_characters', ',.', false);
    SELECT NULL::void
$$;

CREATE OR REPLACE FUNCTION vazod.get_nls_parameter(name text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE upper(btrim(name))
               WHEN 'NLS_LANGUAGE' THEN coalesce(nullif(current_setting('vazod.nls_language', true), ''), 'BRAZILIAN PORTUGUESE')
               WHEN 'NLS_TERRITORY' THEN coalesce(nullif(current_setting('vazod.nls_territory', true), ''), 'BRAZIL')
               WHEN 'NLS_DATE_FORMAT' THEN public.ora_nls('NLS_DATE_FORMAT')
               WHEN 'NLS_NUMERIC_CHARACTERS' THEN public.ora_nls('NLS_NUMERIC_CHARACTERS')
           END
$$;

CREATE OR REPLACE FUNCTION vazod.to_number_nls(x text) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT public.ora_to_number(x) $$;

CREATE OR REPLACE FUNCTION vazod.to_date_nls(x text) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$ SELECT public.ora_to_date(x) $$;

-- Roles: SET ROLE r IDENTIFIED BY p checks p against the salted PBKDF2-HMAC-SHA256
-- hash of vazod.papel; the enabled roles are kept in vazod.papeis. HMAC is
-- pgcrypto's.
CREATE EXTENSION IF NOT EXISTS pgcrypto;

CREATE OR REPLACE FUNCTION vazod.pbkdf2_sha256(password text, salt bytea, iterations integer) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    key bytea := convert_to(password, 'UTF8');
    u bytea;
    t bytea;
    i integer;
    j integer;
BEGIN
    u := public.hmac(salt || '\x00000001'::bytea, key, 'sha256');
    t := u;
    FOR i IN 2 .. iterations LOOP
        u := public.hmac(u, key, 'sha256');
        FOR j IN 0 .. 31 LOOP
            t := set_byte(t, j, get_byte(t, j) # get_byte(u, j));
        END LOOP;
    END LOOP;
    RETURN t;
END $$;

-- With its owner's rights: a role that prints checks a password without reading the
-- hashes of vazod.papel.
CREATE OR REPLACE FUNCTION vazod.set_role(role text, password text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    r vazod.papel%ROWTYPE;
    name text := upper(btrim(coalesce(role, '')));
BEGIN
    SELECT * INTO r FROM vazod.papel WHERE nome_papel = name;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ORA-01924: role ''%'' not granted or does not exist', name;
    END IF;
    IF r.senha_sal IS NULL OR r.senha_hash IS NULL OR r.iteracoes <= 0 OR password IS NULL
       OR vazod.pbkdf2_sha256(password, decode(r.senha_sal, 'hex'), r.iteracoes::int)
          <> decode(r.senha_hash, 'hex') THEN
        RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', name;
    END IF;
    PERFORM set_config('vazod.papeis', coalesce(current_setting('vazod.papeis', true), '') || '|' || name || '|', false);
END $$;

CREATE OR REPLACE FUNCTION vazod.papel_habilitado(role text) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN strpos(coalesce(current_setting('vazod.papeis', true), ''),
                            '|' || upper(btrim(coalesce(role, ''))) || '|') > 0 THEN 1 ELSE 0 END
$$;

-- PKG_INCONSISTENCIA_CONTABIL: inconsistencies queued on the connection
-- (pg_temp.inconsistencia_pendente), recorded by grava_inconsistencia.
CREATE OR REPLACE FUNCTION zovir_ari.pkg_inconsistencia_contabil__adiciona_inconsistencia(
    codigo_empresa numeric, data timestamp, chave numeric, especie text, documento text,
    descricao_erro text) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO pg_temp.inconsistencia_pendente
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (codigo_empresa, data, chave, especie, documento, descricao_erro);
    SELECT NULL::void
$$;

CREATE OR REPLACE FUNCTION zovir_ari.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    INSERT INTO zovir_ari.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM pg_temp.inconsistencia_pendente WHERE NOT gravada ORDER BY id;
    UPDATE pg_temp.inconsistencia_pendente SET gravada = true;
    SELECT NULL::void
$$;

CREATE OR REPLACE FUNCTION zovir_ari.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$ DELETE FROM pg_temp.inconsistencia_pendente; SELECT NULL::void $$;

CREATE OR REPLACE FUNCTION zovir_ari.pkg_inconsistencia_contabil__pendentes() RETURNS bigint
LANGUAGE sql STABLE AS $$ SELECT count(*) FROM pg_temp.inconsistencia_pendente WHERE NOT gravada $$;
