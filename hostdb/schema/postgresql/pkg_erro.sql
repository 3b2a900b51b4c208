-- VAZOD.PKG_ERRO.mensagem_erro: the user text of a raw database error. For now
-- the message itself; the mapping of vazod.mensagem_erro goes here.
CREATE OR REPLACE FUNCTION vazod.pkg_erro__mensagem_erro(raw text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT nullif(raw, '') $$;
