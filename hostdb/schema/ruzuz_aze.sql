-- RUZUZ_AZE: retail (NFC-e): voided NFC-e numbers.

CREATE TABLE nfce_inutilizacao (
    id_nfce_inutilizacao INTEGER PRIMARY KEY,
    codigo_empresa       INTEGER NOT NULL,  -- zovir_ari.empresa
    serie                INTEGER NOT NULL,
    numero_inicial       INTEGER NOT NULL,
    numero_final         INTEGER NOT NULL,
    justificativa        TEXT    NOT NULL,
    data_criacao         DATE    NOT NULL
        CONSTRAINT data_criacao_data CHECK (typeof(data_criacao) IN ('integer', 'real')),  -- date and time of the request
    numero_protocolo     TEXT,              -- authority's protocol; NULL until accepted
    id_pdv               INTEGER,           -- point of sale that asked for it
    id_arquivo_importado INTEGER,           -- zovir_ari.arquivo_importado; NULL for the host's own
    CHECK (numero_final >= numero_inicial)
);

-- @indexes
CREATE INDEX nfce_inutilizacao_empresa_data ON nfce_inutilizacao (codigo_empresa, data_criacao);
