-- RIVAV_UDO on PostgreSQL: the tables of rivav_udo.sql (SQLite).
CREATE SCHEMA rivav_udo;

CREATE TABLE rivav_udo.parametros (
    codigo_empresa          bigint PRIMARY KEY,
    serie_nota_fiscal       bigint NOT NULL DEFAULT 1,
    serie_nota_frete        bigint NOT NULL,
    serie_devolucao_entrada bigint NOT NULL,
    serie_dev_materia_prima bigint NOT NULL,
    serie_materia_prima     bigint NOT NULL,
    serie_devolucao_saida   bigint NOT NULL
);

CREATE TABLE rivav_udo.categoria_pedido (
    sequencial_categoria_pedido bigint PRIMARY KEY,
    descricao                   text   NOT NULL,
    ativo                       bigint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
