-- ZOVIR_ARI on PostgreSQL: the tables of zovir_ari.sql (SQLite) and the book's view.
CREATE SCHEMA zovir_ari;

CREATE TABLE zovir_ari.empresa (
    codigo_empresa     bigint PRIMARY KEY,
    razao_social       text   NOT NULL,
    nome_fantasia      text,
    cgc                text   NOT NULL,
    inscricao_estadual text,
    tipo_pessoa        text   NOT NULL CHECK (tipo_pessoa IN ('F', 'J')),
    uf                 text   NOT NULL,
    municipio          text,
    incide_ipi         bigint NOT NULL DEFAULT 0 CHECK (incide_ipi IN (0, 1))
);

CREATE TABLE zovir_ari.nota_fiscal_saida (
    id_nota_fiscal            bigint       PRIMARY KEY,
    codigo_empresa            bigint       NOT NULL REFERENCES zovir_ari.empresa (codigo_empresa)
                                           DEFERRABLE INITIALLY DEFERRED,
    especie                   text         NOT NULL CHECK (especie IN ('NFe', 'NFC', 'CF', 'NF')),
    modelo                    text         NOT NULL,
    serie                     bigint       NOT NULL,
    documento                 bigint,
    data_emissao              timestamp(0) NOT NULL,
    chave_acesso              text,
    situacao_nfe              text         NOT NULL DEFAULT 'A' CHECK (situacao_nfe IN ('A', 'C', 'G')),
    cupom_fiscal              bigint       NOT NULL DEFAULT 0 CHECK (cupom_fiscal IN (0, 1)),
    categoria                 bigint,
    destinatario_nome         text,
    destinatario_cpf_cnpj     text,
    destinatario_rg_inscricao text,
    destinatario_uf           text         NOT NULL,
    isenta_valor_contabil     bigint       NOT NULL DEFAULT 0 CHECK (isenta_valor_contabil IN (0, 1)),
    id_nota_fiscal_anterior   bigint       REFERENCES zovir_ari.nota_fiscal_saida (id_nota_fiscal)
                                           DEFERRABLE INITIALLY DEFERRED,
    observacoes_livros        text,
    valor_produtos            numeric      NOT NULL DEFAULT 0,
    base_calculo_icms         numeric      NOT NULL DEFAULT 0,
    valor_icms                numeric      NOT NULL DEFAULT 0,
    base_calculo_icms_st      numeric      NOT NULL DEFAULT 0,
    valor_icms_st             numeric      NOT NULL DEFAULT 0,
    valor_ipi                 numeric      NOT NULL DEFAULT 0,
    valor_fundersul           numeric,
    valor_total               numeric      NOT NULL DEFAULT 0,
    id_arquivo_importado      bigint
);

CREATE TABLE zovir_ari.nota_fiscal_saida_item (
    id_nota_fiscal       bigint  NOT NULL REFERENCES zovir_ari.nota_fiscal_saida (id_nota_fiscal)
                                 DEFERRABLE INITIALLY DEFERRED,
    sequencia            bigint  NOT NULL,
    codigo_produto       text    NOT NULL,
    descricao_produto    text    NOT NULL,
    ncm                  text,
    unidade              text    NOT NULL,
    quantidade           numeric NOT NULL,
    valor_unitario       numeric NOT NULL,
    valor_produto        numeric NOT NULL,
    cfop                 bigint  NOT NULL,
    cst_icms             text    NOT NULL,
    aliquota_icms        numeric NOT NULL DEFAULT 0,
    base_calculo_icms    numeric NOT NULL DEFAULT 0,
    valor_icms           numeric NOT NULL DEFAULT 0,
    valor_icms_isentas   numeric NOT NULL DEFAULT 0,
    valor_icms_outras    numeric NOT NULL DEFAULT 0,
    base_calculo_icms_st numeric NOT NULL DEFAULT 0,
    valor_icms_st        numeric NOT NULL DEFAULT 0,
    aliquota_ipi         numeric NOT NULL DEFAULT 0,
    base_calculo_ipi     numeric NOT NULL DEFAULT 0,
    valor_ipi            numeric NOT NULL DEFAULT 0,
    valor_ipi_isentas    numeric NOT NULL DEFAULT 0,
    valor_ipi_outras     numeric NOT NULL DEFAULT 0,
    valor_fundersul      numeric,
    valor_contabil       numeric NOT NULL,
    PRIMARY KEY (id_nota_fiscal, sequencia)
);

-- The sums of a document's items by CFOP and rates, one row per line of the book, as
-- in zovir_ari.sql: filled once after the load (see the end of this script) and kept
-- by the item table's trigger, so that the view reads a line's amounts instead of
-- summing the items again for every line the register reads.
CREATE TABLE zovir_ari.nota_fiscal_saida_linha (
    id_nota_fiscal       bigint  NOT NULL,
    cfop                 bigint  NOT NULL,
    aliquota_icms        numeric NOT NULL,
    aliquota_ipi         numeric NOT NULL,
    valor_contabil       numeric,
    base_calculo_icms    numeric,
    valor_icms           numeric,
    valor_icms_isentas   numeric,
    valor_icms_outras    numeric,
    base_calculo_ipi     numeric,
    valor_ipi            numeric,
    valor_ipi_isentas    numeric,
    valor_ipi_outras     numeric,
    base_calculo_icms_st numeric,
    valor_icms_st        numeric,
    valor_fundersul      numeric,
    PRIMARY KEY (id_nota_fiscal, cfop, aliquota_icms, aliquota_ipi)
);

-- The same sums computed from the items: what the table is filled from, and what the
-- trigger writes again for the line an item change touches.
CREATE VIEW zovir_ari.nota_fiscal_saida_linha_itens AS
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
  FROM zovir_ari.nota_fiscal_saida_item
 GROUP BY id_nota_fiscal, cfop, aliquota_icms, aliquota_ipi;

-- The book's view of the output documents, as in zovir_ari.sql: one row per
-- document, CFOP, ICMS rate and IPI rate; a document shown under an earlier one
-- carries that document's ID_NOTA_FISCAL and EXIBE_OBS_NOTA_ANTERIOR = 1;
-- cancelled and denied documents keep their lines with every amount and rate 0.
-- The amounts are the line sums above, rounded to cents.
CREATE VIEW zovir_ari.v_nota_saida_icms AS
SELECT coalesce(n.id_nota_fiscal_anterior, n.id_nota_fiscal)        AS id_nota_fiscal,
       CASE WHEN n.id_nota_fiscal_anterior IS NULL THEN 0 ELSE 1 END AS exibe_obs_nota_anterior,
       n.codigo_empresa, n.data_emissao, n.especie, n.serie, n.documento, n.chave_acesso,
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
       END                                                           AS cpf_cnpj,
       n.destinatario_rg_inscricao                                   AS rg_inscricao,
       n.destinatario_uf                                             AS uf,
       n.categoria, n.situacao_nfe, n.cupom_fiscal, n.isenta_valor_contabil,
       n.observacoes_livros,
       l.cfop,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE l.aliquota_icms END AS aliquota_icms,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE l.aliquota_ipi END  AS aliquota_ipi,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE n.valor_total END   AS valor_total,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.valor_contabil, 2) END       AS valor_contabil,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.base_calculo_icms, 2) END    AS base_calculo_icms,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.valor_icms, 2) END           AS valor_icms,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.valor_icms_isentas, 2) END   AS valor_icms_isentas,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.valor_icms_outras, 2) END    AS valor_icms_outras,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.base_calculo_ipi, 2) END     AS base_calculo_ipi,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.valor_ipi, 2) END            AS vlr_ipi_item,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.valor_ipi_isentas, 2) END    AS valor_ipi_isentas,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.valor_ipi_outras, 2) END     AS valor_ipi_outras,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.base_calculo_icms_st, 2) END AS base_calculo_icms_st,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN 0 ELSE round(l.valor_icms_st, 2) END        AS valor_icms_st,
       CASE WHEN n.situacao_nfe IN ('C', 'G') THEN NULL ELSE round(l.valor_fundersul, 2) END   AS valor_fundersul
  FROM zovir_ari.nota_fiscal_saida n
  JOIN zovir_ari.nota_fiscal_saida_linha l ON l.id_nota_fiscal = n.id_nota_fiscal;

CREATE TABLE zovir_ari.arquivo_importado (
    id_arquivo_importado bigint       PRIMARY KEY,
    tipo                 text         NOT NULL,
    nome_arquivo         text         NOT NULL,
    sha256               text         NOT NULL,
    codigo_empresa       bigint       NOT NULL,
    data_inicial         timestamp(0),
    data_final           timestamp(0),
    importado_em         timestamp(0) NOT NULL,
    documentos           bigint       NOT NULL DEFAULT 0,
    inutilizacoes        bigint       NOT NULL DEFAULT 0
);

CREATE TABLE zovir_ari.inconsistencia_contabilizacao (
    id_inconsistencia bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    codigo_empresa    bigint,
    data              timestamp(0),
    chave             bigint,
    especie           text,
    documento         text,
    descricao_erro    text
);

-- @indexes
CREATE INDEX nota_fiscal_saida_empresa_data ON zovir_ari.nota_fiscal_saida (codigo_empresa, data_emissao);
CREATE INDEX nota_fiscal_saida_data ON zovir_ari.nota_fiscal_saida (data_emissao);
CREATE INDEX nota_fiscal_saida_exibicao
    ON zovir_ari.nota_fiscal_saida ((coalesce(id_nota_fiscal_anterior, id_nota_fiscal)));
CREATE INDEX nota_fiscal_saida_numero
    ON zovir_ari.nota_fiscal_saida (codigo_empresa, modelo, serie, documento);
CREATE INDEX nota_fiscal_saida_arquivo ON zovir_ari.nota_fiscal_saida (id_arquivo_importado);

-- The line sums of the loaded items, then the trigger that keeps them: a change to an
-- item sums its line again (and, when it moves to another line, the line it left).
INSERT INTO zovir_ari.nota_fiscal_saida_linha SELECT * FROM zovir_ari.nota_fiscal_saida_linha_itens;
CREATE FUNCTION zovir_ari.nota_fiscal_saida_linha_soma(p_id bigint, p_cfop bigint,
                                                       p_icms numeric, p_ipi numeric)
RETURNS void LANGUAGE sql AS $$
    DELETE FROM zovir_ari.nota_fiscal_saida_linha
     WHERE id_nota_fiscal = p_id AND cfop = p_cfop
       AND aliquota_icms = p_icms AND aliquota_ipi = p_ipi;
    INSERT INTO zovir_ari.nota_fiscal_saida_linha
    SELECT * FROM zovir_ari.nota_fiscal_saida_linha_itens
     WHERE id_nota_fiscal = p_id AND cfop = p_cfop
       AND aliquota_icms = p_icms AND aliquota_ipi = p_ipi;
$$;
CREATE FUNCTION zovir_ari.nota_fiscal_saida_item_linha() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM zovir_ari.nota_fiscal_saida_linha_soma(OLD.id_nota_fiscal, OLD.cfop,
                                                       OLD.aliquota_icms, OLD.aliquota_ipi);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        PERFORM zovir_ari.nota_fiscal_saida_linha_soma(NEW.id_nota_fiscal, NEW.cfop,
                                                       NEW.aliquota_icms, NEW.aliquota_ipi);
    END IF;
    RETURN NULL;
END;
$$;
CREATE TRIGGER nota_fiscal_saida_item_linha
AFTER INSERT OR UPDATE OR DELETE ON zovir_ari.nota_fiscal_saida_item
FOR EACH ROW EXECUTE FUNCTION zovir_ari.nota_fiscal_saida_item_linha();
