-- VAZOD: system configuration, users and the companies each may see, database roles
-- and the user texts of database errors. VAZOD.CLAUSULA_IN and VAZOD.VAZOD_SESSION
-- are private to each connection (temp tables made by CreatePrivateTables), not here.

-- System configuration: one row, one column per setting.
CREATE TABLE zadiva_rezid (
    id_configuracao              INTEGER PRIMARY KEY CHECK (id_configuracao = 1),
    nome_sistema                 TEXT    NOT NULL,
    numero_pagina_livro_entrada  NUMERIC,  -- last page number of a bound book (0 = no limit)
    pagina_inicial_livro_entrada NUMERIC,  -- first page number of a new book
    casas_decimais_quantidade    INTEGER NOT NULL DEFAULT 3,
    casas_decimais_valor         INTEGER NOT NULL DEFAULT 2
);

-- Database users. The connection's user is set with vazod__set_usuario(name);
-- until then it is the user marked padrao = 1.
CREATE TABLE usuario (
    nome_usuario  TEXT    PRIMARY KEY,
    nome_completo TEXT    NOT NULL,
    padrao        INTEGER NOT NULL DEFAULT 0 CHECK (padrao IN (0, 1))
);

CREATE TABLE usuario_empresa (
    nome_usuario   TEXT    NOT NULL REFERENCES usuario (nome_usuario),
    codigo_empresa INTEGER NOT NULL,  -- zovir_ari.empresa
    PRIMARY KEY (nome_usuario, codigo_empresa)
) WITHOUT ROWID;

-- Companies the connection's user may see.
CREATE VIEW empresas_permitidas AS
SELECT codigo_empresa
  FROM usuario_empresa
 WHERE nome_usuario = vazod__usuario();

-- Roles enabled with SET ROLE ... IDENTIFIED BY. Only a salted PBKDF2-HMAC-SHA256
-- hash of the password is kept; a role without a hash cannot be enabled.
CREATE TABLE papel (
    nome_papel TEXT    PRIMARY KEY,  -- upper case
    senha_sal  TEXT,                 -- hex
    senha_hash TEXT,                 -- hex
    iteracoes  INTEGER NOT NULL DEFAULT 20000
);

-- User texts of database errors: by error code, optionally narrowed to one
-- constraint (the "SCHEMA.NAME" between parentheses in the raw message).
CREATE TABLE mensagem_erro (
    id_mensagem INTEGER PRIMARY KEY,
    codigo_erro TEXT NOT NULL,  -- e.g. 'ORA-00001'
    restricao   TEXT,           -- e.g. 'ZOVIR_ARI.PK_EMPRESA'; NULL matches any
    mensagem    TEXT NOT NULL
);

-- Ledger of printed books: one row per bound book a final print (printer or PDF)
-- put pages into, written in one transaction once the output is complete. A host
-- database without it still prints; the register then keeps no ledger.
CREATE TABLE livro_saidas_impresso (
    id_livro_impresso  INTEGER PRIMARY KEY,
    codigo_empresa     INTEGER NOT NULL,  -- the consolidated company (its lowest code)
    empresas_agrupadas TEXT    NOT NULL,  -- every code of the group, comma-separated
    data_inicial       DATE    NOT NULL,  -- the days this book's pages of the print cover
    data_final         DATE    NOT NULL,
    numero_livro       INTEGER NOT NULL CHECK (numero_livro >= 1),
    folha_inicial      INTEGER NOT NULL CHECK (folha_inicial >= 1),
    folha_final        INTEGER NOT NULL CHECK (folha_final >= folha_inicial),
    paginas            INTEGER NOT NULL CHECK (paginas >= 1),
    termo_abertura     INTEGER NOT NULL DEFAULT 0 CHECK (termo_abertura IN (0, 1)),
    termo_encerramento INTEGER NOT NULL DEFAULT 0 CHECK (termo_encerramento IN (0, 1)),
    impresso_em        DATE    NOT NULL,  -- date and time of the print
    usuario            TEXT,              -- the database user who printed
    sha256_pdf         TEXT               -- hex SHA-256 of the PDF written, if any
);

-- A sheet of a bound book is printed once: a row whose sheets overlap another row's of
-- the same company and book is refused, whoever writes it.
CREATE TRIGGER livro_saidas_impresso_folhas_insert BEFORE INSERT ON livro_saidas_impresso
WHEN EXISTS (SELECT 1 FROM livro_saidas_impresso l
              WHERE l.codigo_empresa = new.codigo_empresa AND l.numero_livro = new.numero_livro
                AND l.folha_inicial <= new.folha_final AND l.folha_final >= new.folha_inicial)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20010: Folhas já registradas neste livro.');
END;
CREATE TRIGGER livro_saidas_impresso_folhas_update BEFORE UPDATE ON livro_saidas_impresso
WHEN EXISTS (SELECT 1 FROM livro_saidas_impresso l
              WHERE l.id_livro_impresso <> new.id_livro_impresso
                AND l.codigo_empresa = new.codigo_empresa AND l.numero_livro = new.numero_livro
                AND l.folha_inicial <= new.folha_final AND l.folha_final >= new.folha_inicial)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20010: Folhas já registradas neste livro.');
END;

-- @indexes
CREATE INDEX mensagem_erro_codigo ON mensagem_erro (codigo_erro, restricao);
