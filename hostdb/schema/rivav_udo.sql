-- RIVAV_UDO: order management: company parameters and order categories.

-- Per-company parameters; the five series of documents that are not sales.
CREATE TABLE parametros (
    codigo_empresa          INTEGER PRIMARY KEY,  -- zovir_ari.empresa
    serie_nota_fiscal       INTEGER NOT NULL DEFAULT 1,  -- sales
    serie_nota_frete        INTEGER NOT NULL,
    serie_devolucao_entrada INTEGER NOT NULL,
    serie_dev_materia_prima INTEGER NOT NULL,
    serie_materia_prima     INTEGER NOT NULL,
    serie_devolucao_saida   INTEGER NOT NULL
);

CREATE TABLE categoria_pedido (
    sequencial_categoria_pedido INTEGER PRIMARY KEY,
    descricao                   TEXT    NOT NULL,
    ativo                       INTEGER NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
