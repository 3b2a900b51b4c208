-- ZOVIR_ARI: companies, output fiscal documents and their book view, accounting
-- inconsistencies. Amounts are NUMERIC with two decimals; dates are DATE (REAL days
-- since 30/12/1899, the fraction being the time of day).
--
-- A SQLite column keeps a text that is no number ('1.234,56', '12abc') or a date
-- written as text ('2026-01-18') as it is, where the host's database refuses it: the
-- book would sum the text as another number, and a text date never falls in a period.
-- The amounts and dates the book reads (a document's date and total, the items'
-- amounts its lines sum) are checked as the host's columns are ("CHECK constraint
-- failed: valor_contabil_numero"); the line sums come from the items. The rates are
-- not: the book refuses a rate that is not a number itself, naming the document.

CREATE TABLE empresa (
    codigo_empresa     INTEGER PRIMARY KEY,
    razao_social       TEXT    NOT NULL,
    nome_fantasia      TEXT,
    cgc                TEXT    NOT NULL,  -- CNPJ (CPF for person type 'F'), digits only
    inscricao_estadual TEXT,              -- state registration as the state issued it, or 'ISENTO'
    tipo_pessoa        TEXT    NOT NULL CHECK (tipo_pessoa IN ('F', 'J')),
    uf                 TEXT    NOT NULL,  -- zarav_oza.estado
    municipio          TEXT,
    incide_ipi         INTEGER NOT NULL DEFAULT 0 CHECK (incide_ipi IN (0, 1))
);

-- One output fiscal document: NF-e (model 55), NFC-e (model 65), an ECF coupon, or a
-- paper invoice of an imported EFD file (models 01, 1B, 04).
CREATE TABLE nota_fiscal_saida (
    id_nota_fiscal            INTEGER PRIMARY KEY,
    codigo_empresa            INTEGER NOT NULL REFERENCES empresa (codigo_empresa),
    especie                   TEXT    NOT NULL CHECK (especie IN ('NFe', 'NFC', 'CF', 'NF')),
    modelo                    TEXT    NOT NULL,  -- '55', '65', '2D'; 'NF': '01', '1B', '04'
    serie                     INTEGER NOT NULL,
    documento                 INTEGER,           -- number; NULL while the document is not numbered
    data_emissao              DATE    NOT NULL
        CONSTRAINT data_emissao_data CHECK (typeof(data_emissao) IN ('integer', 'real')),  -- date of issue, no time of day
    chave_acesso              TEXT,              -- 44-digit access key of NF-e and NFC-e
    situacao_nfe              TEXT    NOT NULL DEFAULT 'A'
                              CHECK (situacao_nfe IN ('A', 'C', 'G')),  -- authorised, cancelled, denied
    cupom_fiscal              INTEGER NOT NULL DEFAULT 0 CHECK (cupom_fiscal IN (0, 1)),
    categoria                 INTEGER,           -- rivav_udo.categoria_pedido of the order
    destinatario_nome         TEXT,
    destinatario_cpf_cnpj     TEXT,              -- digits only
    destinatario_rg_inscricao TEXT,
    destinatario_uf           TEXT    NOT NULL,
    -- 1: the accounting value is not added to the book (the operation is already
    -- booked by the fiscal coupon it refers to, CFOP 5929/6929)
    isenta_valor_contabil     INTEGER NOT NULL DEFAULT 0 CHECK (isenta_valor_contabil IN (0, 1)),
    -- set on a document that the book shows under an earlier one (delivery of a
    -- sale for future delivery): its tax lines print under that document
    id_nota_fiscal_anterior   INTEGER REFERENCES nota_fiscal_saida (id_nota_fiscal),
    observacoes_livros        TEXT,              -- observation printed in the book
    -- totals of the items
    valor_produtos            NUMERIC NOT NULL DEFAULT 0,
    base_calculo_icms         NUMERIC NOT NULL DEFAULT 0,
    valor_icms                NUMERIC NOT NULL DEFAULT 0,
    base_calculo_icms_st      NUMERIC NOT NULL DEFAULT 0,
    valor_icms_st             NUMERIC NOT NULL DEFAULT 0,
    valor_ipi                 NUMERIC NOT NULL DEFAULT 0,
    valor_fundersul           NUMERIC,
    valor_total               NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT valor_total_numero CHECK (typeof(valor_total) IN ('integer', 'real')),
    -- the file it was loaded from (arquivo_importado); NULL for the host's own documents
    id_arquivo_importado      INTEGER
);

-- Items of a document with their taxes. For ICMS, base + exempt + others make the
-- item's accounting value (the IPI and ICMS-ST not in the ICMS base go to others);
-- for IPI, base + exempt + others make the product value.
CREATE TABLE nota_fiscal_saida_item (
    id_nota_fiscal       INTEGER NOT NULL REFERENCES nota_fiscal_saida (id_nota_fiscal),
    sequencia            INTEGER NOT NULL,
    codigo_produto       TEXT    NOT NULL,
    descricao_produto    TEXT    NOT NULL,
    ncm                  TEXT,
    unidade              TEXT    NOT NULL,
    quantidade           NUMERIC NOT NULL,
    valor_unitario       NUMERIC NOT NULL,
    valor_produto        NUMERIC NOT NULL,  -- quantidade x valor_unitario
    cfop                 INTEGER NOT NULL,  -- zarav_oza.natureza_operacao
    cst_icms             TEXT    NOT NULL,  -- origin digit + tax situation, e.g. '000', '110', '060'
    aliquota_icms        NUMERIC NOT NULL DEFAULT 0,
    base_calculo_icms    NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT base_calculo_icms_numero CHECK (typeof(base_calculo_icms) IN ('integer', 'real')),
    valor_icms           NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT valor_icms_numero CHECK (typeof(valor_icms) IN ('integer', 'real')),
    valor_icms_isentas   NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT valor_icms_isentas_numero CHECK (typeof(valor_icms_isentas) IN ('integer', 'real')),
    valor_icms_outras    NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT valor_icms_outras_numero CHECK (typeof(valor_icms_outras) IN ('integer', 'real')),
    base_calculo_icms_st NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT base_calculo_icms_st_numero CHECK (typeof(base_calculo_icms_st) IN ('integer', 'real')),
    valor_icms_st        NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT valor_icms_st_numero CHECK (typeof(valor_icms_st) IN ('integer', 'real')),
    aliquota_ipi         NUMERIC NOT NULL DEFAULT 0,
    base_calculo_ipi     NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT base_calculo_ipi_numero CHECK (typeof(base_calculo_ipi) IN ('integer', 'real')),
    valor_ipi            NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT valor_ipi_numero CHECK (typeof(valor_ipi) IN ('integer', 'real')),
    valor_ipi_isentas    NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT valor_ipi_isentas_numero CHECK (typeof(valor_ipi_isentas) IN ('integer', 'real')),
    valor_ipi_outras     NUMERIC NOT NULL DEFAULT 0
        CONSTRAINT valor_ipi_outras_numero CHECK (typeof(valor_ipi_outras) IN ('integer', 'real')),
    valor_fundersul      NUMERIC
        CONSTRAINT valor_fundersul_numero CHECK (typeof(valor_fundersul) IN ('integer', 'real', 'null')),  -- MS road fund contribution, when due
    valor_contabil       NUMERIC NOT NULL
        CONSTRAINT valor_contabil_numero CHECK (typeof(valor_contabil) IN ('integer', 'real')),  -- valor_produto + valor_ipi + valor_icms_st
    PRIMARY KEY (id_nota_fiscal, sequencia)
) WITHOUT ROWID;

-- The sums of a document's items by CFOP and rates: one row per line of the book.
-- Filled once after the load (see the end of this script) and kept by the item
-- table's triggers, so that the view reads a line's amounts instead of summing the
-- items again for every amount of every line the register reads.
CREATE TABLE nota_fiscal_saida_linha (
    id_nota_fiscal       INTEGER NOT NULL,
    cfop                 INTEGER NOT NULL,
    aliquota_icms        NUMERIC NOT NULL,
    aliquota_ipi         NUMERIC NOT NULL,
    valor_contabil       NUMERIC,
    base_calculo_icms    NUMERIC,
    valor_icms           NUMERIC,
    valor_icms_isentas   NUMERIC,
    valor_icms_outras    NUMERIC,
    base_calculo_ipi     NUMERIC,
    valor_ipi            NUMERIC,
    valor_ipi_isentas    NUMERIC,
    valor_ipi_outras     NUMERIC,
    base_calculo_icms_st NUMERIC,
    valor_icms_st        NUMERIC,
    valor_fundersul      NUMERIC,
    PRIMARY KEY (id_nota_fiscal, cfop, aliquota_icms, aliquota_ipi)
) WITHOUT ROWID;

-- The same sums computed from the items: what the table is filled from, and what a
-- trigger writes again for the line an item change touches.
CREATE VIEW nota_fiscal_saida_linha_itens AS
SELECT id_nota_fiscal, cfop, aliquota_icms, aliquota_ipi,
       sum(valor_contabil) AS valor_contabil,
       sum(base_calculo_icms) AS base_calculo_icms,
       sum(valor_icms) AS valor_icms,
       sum(valor_icms_isentas) AS valor_icms_isentas,
       sum(valor_icms_outras) AS valor_icms_outras,
       sum(base_calculo_ipi) AS base_calculo_ipi,
       sum(valor_ipi) AS valor_ipi,
       sum(valor_ipi_isentas) AS valor_ipi_isentas,
       sum(valor_ipi_outras) AS valor_ipi_outras,
       sum(base_calculo_icms_st) AS base_calculo_icms_st,
       sum(valor_icms_st) AS valor_icms_st,
       sum(valor_fundersul) AS valor_fundersul
  FROM nota_fiscal_saida_item
 GROUP BY id_nota_fiscal, cfop, aliquota_icms, aliquota_ipi;

-- The book's view of the output documents: one row per document, CFOP, ICMS rate
-- and IPI rate. A document shown under an earlier one carries that document's
-- ID_NOTA_FISCAL and EXIBE_OBS_NOTA_ANTERIOR = 1. Cancelled ('C') and denied ('G')
-- documents keep their lines (CFOP included) with every amount and rate 0, as the
-- book records them.
--
-- Written without GROUP BY: the amounts come from the line sums above, rounded to
-- cents. SQLite cannot push a condition into an aggregate view when it comes from
-- an enclosing query (the register's observation sub-select correlates on
-- ID_NOTA_FISCAL for every record); without GROUP BY the view flattens into the
-- query, and such conditions, like filters on company and date, reach the tables'
-- indexes instead of building every line of every document for each record.
CREATE VIEW v_nota_saida_icms AS
SELECT coalesce(n.id_nota_fiscal_anterior, n.id_nota_fiscal)        AS ID_NOTA_FISCAL,
       CASE WHEN n.id_nota_fiscal_anterior IS NULL THEN 0 ELSE 1 END AS EXIBE_OBS_NOTA_ANTERIOR,
       n.codigo_empresa                                              AS CODIGO_EMPRESA,
       n.data_emissao                                                AS DATA_EMISSAO,
       n.especie                                                     AS ESPECIE,
       n.serie                                                       AS SERIE,
       n.documento                                                   AS DOCUMENTO,
       n.chave_acesso                                                AS CHAVE_ACESSO,
       CASE length(n.destinatario_cpf_cnpj)
           WHEN 14 THEN substr(n.destinatario_cpf_cnpj, 1, 2) || '.' ||
                        substr(n.destinatario_cpf_cnpj, 3, 3) || '.' ||
                        substr(n.destinatario_cpf_cnpj, 6, 3) || '/' ||
                        substr(n.destinatario_cpf_cnpj, 9, 4) || '-' ||
                        substr(n.destinatario_cpf_cnpj, 13, 2)
           WHEN 11 THEN substr(n.destinatario_cpf_cnpj, 1, 3) || '.' ||
                        substr(n.destinatario_cpf_cnpj, 4, 3) || '.' ||
                        substr(n.destinatario_cpf_cnpj, 7, 3) || '-' ||
                        substr(n.destinatario_cpf_cnpj, 10, 2)
           ELSE n.destinatario_cpf_cnpj
       END                                                           AS CPF_CNPJ,
       n.destinatario_rg_inscricao                                   AS RG_INSCRICAO,
       n.destinatario_uf                                             AS UF,
       n.categoria                                                   AS CATEGORIA,
       n.situacao_nfe                                                AS SITUACAO_NFE,
       n.cupom_fiscal                                                AS CUPOM_FISCAL,
       n.isenta_valor_contabil                                       AS ISENTA_VALOR_CONTABIL,
       n.observacoes_livros                                          AS OBSERVACOES_LIVROS,
       l.cfop                                                        AS CFOP,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE l.aliquota_icms END AS ALIQUOTA_ICMS,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE l.aliquota_ipi END  AS ALIQUOTA_IPI,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE n.valor_total END AS VALOR_TOTAL,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.valor_contabil, 2)
       END AS VALOR_CONTABIL,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.base_calculo_icms, 2)
       END AS BASE_CALCULO_ICMS,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.valor_icms, 2)
       END AS VALOR_ICMS,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.valor_icms_isentas, 2)
       END AS VALOR_ICMS_ISENTAS,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.valor_icms_outras, 2)
       END AS VALOR_ICMS_OUTRAS,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.base_calculo_ipi, 2)
       END AS BASE_CALCULO_IPI,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.valor_ipi, 2)
       END AS VLR_IPI_ITEM,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.valor_ipi_isentas, 2)
       END AS VALOR_IPI_ISENTAS,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.valor_ipi_outras, 2)
       END AS VALOR_IPI_OUTRAS,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.base_calculo_icms_st, 2)
       END AS BASE_CALCULO_ICMS_ST,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0
            ELSE round(l.valor_icms_st, 2)
       END AS VALOR_ICMS_ST,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN NULL
            ELSE round(l.valor_fundersul, 2)
       END AS VALOR_FUNDERSUL
  FROM nota_fiscal_saida n
  JOIN nota_fiscal_saida_linha l ON l.id_nota_fiscal = n.id_nota_fiscal;

-- Files loaded by vazod-hostdb import-efd and import-nfe, one row each: a file is
-- not loaded twice (the same bytes; for an EFD, the same company and period), and
-- a later one can replace it together with what it loaded.
CREATE TABLE arquivo_importado (
    id_arquivo_importado INTEGER PRIMARY KEY,
    tipo                 TEXT    NOT NULL,  -- 'EFD' (EFD ICMS/IPI), 'NFE' (NF-e/NFC-e XML)
    nome_arquivo         TEXT    NOT NULL,  -- as it was named to the importer
    sha256               TEXT    NOT NULL,  -- hex digest of its bytes
    codigo_empresa       INTEGER NOT NULL,  -- empresa
    data_inicial         DATE,              -- the period the file declares (an EFD's 0000)
    data_final           DATE,
    importado_em         DATE    NOT NULL,  -- date and time of the load
    documentos           INTEGER NOT NULL DEFAULT 0,  -- rows of nota_fiscal_saida it wrote
    inutilizacoes        INTEGER NOT NULL DEFAULT 0   -- voided ranges it wrote
);

-- Inconsistencies of the online accounting, written by
-- PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia.
CREATE TABLE inconsistencia_contabilizacao (
    id_inconsistencia INTEGER PRIMARY KEY,
    codigo_empresa    INTEGER,
    data              DATE,
    chave             INTEGER,  -- key of the record that failed (e.g. the document's id)
    especie           TEXT,
    documento         TEXT,
    descricao_erro    TEXT
);

-- @indexes
CREATE INDEX nota_fiscal_saida_empresa_data ON nota_fiscal_saida (codigo_empresa, data_emissao);
CREATE INDEX nota_fiscal_saida_data ON nota_fiscal_saida (data_emissao);
CREATE INDEX nota_fiscal_saida_exibicao
    ON nota_fiscal_saida (coalesce(id_nota_fiscal_anterior, id_nota_fiscal));
CREATE INDEX nota_fiscal_saida_numero ON nota_fiscal_saida (codigo_empresa, modelo, serie, documento);
CREATE INDEX nota_fiscal_saida_arquivo ON nota_fiscal_saida (id_arquivo_importado);

-- The line sums of the loaded items, then triggers that keep them: a change to an
-- item sums its line again (and, when it moves to another line, the line it left).
-- A line is summed again by writing its key into nota_fiscal_saida_linha_soma, a
-- view whose trigger is the one place that does it.
INSERT INTO nota_fiscal_saida_linha SELECT * FROM nota_fiscal_saida_linha_itens;
CREATE VIEW nota_fiscal_saida_linha_soma AS
SELECT id_nota_fiscal, cfop, aliquota_icms, aliquota_ipi FROM nota_fiscal_saida_linha;
CREATE TRIGGER nota_fiscal_saida_linha_soma_insert
INSTEAD OF INSERT ON nota_fiscal_saida_linha_soma
BEGIN
    DELETE FROM nota_fiscal_saida_linha
     WHERE id_nota_fiscal = new.id_nota_fiscal AND cfop = new.cfop
       AND aliquota_icms = new.aliquota_icms AND aliquota_ipi = new.aliquota_ipi;
    INSERT INTO nota_fiscal_saida_linha SELECT * FROM nota_fiscal_saida_linha_itens
     WHERE id_nota_fiscal = new.id_nota_fiscal AND cfop = new.cfop
       AND aliquota_icms = new.aliquota_icms AND aliquota_ipi = new.aliquota_ipi;
END;
CREATE TRIGGER nota_fiscal_saida_item_linha_insert AFTER INSERT ON nota_fiscal_saida_item
BEGIN
    INSERT INTO nota_fiscal_saida_linha_soma
    VALUES (new.id_nota_fiscal, new.cfop, new.aliquota_icms, new.aliquota_ipi);
END;
CREATE TRIGGER nota_fiscal_saida_item_linha_delete AFTER DELETE ON nota_fiscal_saida_item
BEGIN
    INSERT INTO nota_fiscal_saida_linha_soma
    VALUES (old.id_nota_fiscal, old.cfop, old.aliquota_icms, old.aliquota_ipi);
END;
CREATE TRIGGER nota_fiscal_saida_item_linha_update AFTER UPDATE ON nota_fiscal_saida_item
BEGIN
    INSERT INTO nota_fiscal_saida_linha_soma
    VALUES (old.id_nota_fiscal, old.cfop, old.aliquota_icms, old.aliquota_ipi);
    INSERT INTO nota_fiscal_saida_linha_soma
    VALUES (new.id_nota_fiscal, new.cfop, new.aliquota_icms, new.aliquota_ipi);
END;
