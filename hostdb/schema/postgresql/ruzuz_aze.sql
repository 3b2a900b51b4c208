-- RUZUZ_AZE on PostgreSQL: the tables of ruzuz_aze.sql (SQLite).
CREATE SCHEMA ruzuz_aze;

CREATE TABLE ruzuz_aze.nfce_inutilizacao (
    id_nfce_inutilizacao bigint       PRIMARY KEY,
    codigo_empresa       bigint       NOT NULL,
    serie                bigint       NOT NULL,
    numero_inicial       bigint       NOT NULL,
    numero_final         bigint       NOT NULL,
    justificativa        text         NOT NULL,
    data_criacao         timestamp(0) NOT NULL,
    numero_protocolo     text,
    id_pdv               bigint,
    id_arquivo_importado bigint,
    CHECK (numero_final >= numero_inicial)
);

-- @indexes
CREATE INDEX nfce_inutilizacao_empresa_data ON ruzuz_aze.nfce_inutilizacao (codigo_empresa, data_criacao);
