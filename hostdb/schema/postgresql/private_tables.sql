-- Run on every connection: VAZOD.CLAUSULA_IN and VAZOD.VAZOD_SESSION private to it,
-- as temporary tables (the dialect names them pg_temp.clausula_in and
-- pg_temp.vazod_session), and the queue of PKG_INCONSISTENCIA_CONTABIL.
CREATE TEMP TABLE IF NOT EXISTS clausula_in (
    chave    bigint,
    numero   numeric,
    data     timestamp(0),
    caracter text
);
CREATE INDEX IF NOT EXISTS clausula_in_chave ON pg_temp.clausula_in (chave, numero);
CREATE TEMP TABLE IF NOT EXISTS vazod_session (
    name    text,
    c_value text,
    n_value numeric,
    d_value timestamp(0)
);
CREATE TEMP TABLE IF NOT EXISTS inconsistencia_pendente (
    id             bigint GENERATED ALWAYS AS IDENTITY,
    codigo_empresa bigint,
    data           timestamp(0),
    chave          bigint,
    especie        text,
    documento      text,
    descricao_erro text,
    gravada        boolean NOT NULL DEFAULT false
);
