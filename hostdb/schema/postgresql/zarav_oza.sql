-- ZARAV_OZA on PostgreSQL: the tables of zarav_oza.sql (SQLite).
CREATE SCHEMA zarav_oza;

CREATE TABLE zarav_oza.natureza_operacao (
    codigo_natureza_operacao numeric PRIMARY KEY,
    nome                     text    NOT NULL,
    operacao                 text    NOT NULL CHECK (operacao IN ('E', 'S')),
    ativo                    bigint  NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE TABLE zarav_oza.estado (
    uf                    text    PRIMARY KEY,
    nome                  text    NOT NULL,
    codigo_ibge           bigint  NOT NULL UNIQUE,
    regiao                text    NOT NULL CHECK (regiao IN ('N', 'NE', 'CO', 'SE', 'S')),
    aliquota_icms_interna numeric NOT NULL
);

CREATE TABLE zarav_oza.inutilizacao_nfe (
    id_inutilizacao_nfe bigint       PRIMARY KEY,
    codigo_empresa      bigint       NOT NULL,
    modelo              text         NOT NULL DEFAULT '55',
    serie               bigint       NOT NULL,
    numero_inicial      bigint       NOT NULL,
    numero_final        bigint       NOT NULL,
    justificativa       text         NOT NULL,
    data_criacao        timestamp(0) NOT NULL,
    numero_protocolo    text,
    id_pdv              bigint,
    id_arquivo_importado bigint,
    CHECK (numero_final >= numero_inicial)
);

-- @indexes
CREATE INDEX inutilizacao_nfe_empresa_data ON zarav_oza.inutilizacao_nfe (codigo_empresa, data_criacao);
