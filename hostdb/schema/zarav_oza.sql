-- ZARAV_OZA: fiscal tables: natures of operation (CFOP), states, voided NF-e numbers.

-- Nature of operation: the CFOP, or a company variant of it with a fraction
-- (5102.01), whose TRUNC is the CFOP.
CREATE TABLE natureza_operacao (
    codigo_natureza_operacao NUMERIC PRIMARY KEY,
    nome                     TEXT    NOT NULL,
    operacao                 TEXT    NOT NULL CHECK (operacao IN ('E', 'S')),  -- entrada, saída
    ativo                    INTEGER NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE TABLE estado (
    uf                    TEXT    PRIMARY KEY,
    nome                  TEXT    NOT NULL,
    codigo_ibge           INTEGER NOT NULL UNIQUE,
    regiao                TEXT    NOT NULL CHECK (regiao IN ('N', 'NE', 'CO', 'SE', 'S')),
    aliquota_icms_interna NUMERIC NOT NULL
);

-- NF-e number ranges voided at the state's tax authority.
CREATE TABLE inutilizacao_nfe (
    id_inutilizacao_nfe INTEGER PRIMARY KEY,
    codigo_empresa      INTEGER NOT NULL,  -- zovir_ari.empresa
    modelo              TEXT    NOT NULL DEFAULT '55',
    serie               INTEGER NOT NULL,
    numero_inicial      INTEGER NOT NULL,
    numero_final        INTEGER NOT NULL,
    justificativa       TEXT    NOT NULL,
    data_criacao        DATE    NOT NULL
        CONSTRAINT data_criacao_data CHECK (typeof(data_criacao) IN ('integer', 'real')),  -- date and time of the request
    numero_protocolo    TEXT,              -- authority's protocol; NULL until accepted
    id_pdv              INTEGER,           -- point of sale that asked for it
    id_arquivo_importado INTEGER,          -- zovir_ari.arquivo_importado; NULL for the host's own
    CHECK (numero_final >= numero_inicial)
);

-- @indexes
CREATE INDEX inutilizacao_nfe_empresa_data ON inutilizacao_nfe (codigo_empresa, data_criacao);
