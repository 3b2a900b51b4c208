-- What a role needs to print the book, and nothing more: the one list of the objects
-- and rights that vazod-hostdb grant gives. The role is the one the setting
-- vazod.papel_impressao names (set by the command in the same transaction), quoted
-- here, so that its name never becomes part of a statement.
--
-- Not given: the documents' own tables (the book's view reads them with its owner's
-- rights), the role passwords of vazod.papel (vazod.set_role checks them with its
-- owner's rights), creating or changing anything else.
DO $grants$
DECLARE
    role text := quote_ident(current_setting('vazod.papel_impressao'));
    f record;
BEGIN
    -- The schemas, and the session's private tables (temporary tables each
    -- connection makes: VAZOD.CLAUSULA_IN, the session rows, the inconsistency queue).
    EXECUTE format('GRANT USAGE ON SCHEMA vazod, zovir_ari, zarav_oza, rivav_udo, ruzuz_aze, '
                   'public TO %s', role);
    EXECUTE format('GRANT TEMPORARY ON DATABASE %I TO %s', current_database(), role);

    -- Read: what the register, its look-ups, its session and its error texts read.
    EXECUTE format('GRANT SELECT ON vazod.zadiva_rezid, vazod.usuario, vazod.usuario_empresa, '
                   'vazod.empresas_permitidas, vazod.mensagem_erro, zovir_ari.empresa, '
                   'zovir_ari.v_nota_saida_icms, zarav_oza.natureza_operacao, zarav_oza.estado, '
                   'zarav_oza.inutilizacao_nfe, rivav_udo.parametros, rivav_udo.categoria_pedido, '
                   'ruzuz_aze.nfce_inutilizacao TO %s', role);

    -- Write: the ledger of printed books, one row per book printed; a print whose file
    -- cannot be made final after its rows were committed takes them out again
    -- (TBookLedger::Forget). Its lock is an advisory lock, which needs no right.
    EXECUTE format('GRANT SELECT, INSERT, DELETE ON vazod.livro_saidas_impresso TO %s', role);

    -- The routines: the host's (vazod, zovir_ari) and the engine's Oracle functions
    -- (public.ora_*, every object of its CompatScript); PKG_INCONSISTENCIA_CONTABIL
    -- records the inconsistencies of online accounting that the error dialog lists,
    -- and clears them.
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA vazod, zovir_ari TO %s', role);
    FOR f IN SELECT p.oid::regprocedure AS signature
               FROM pg_catalog.pg_proc p
              WHERE p.pronamespace = 'public'::regnamespace AND p.proname LIKE 'ora\_%'
    LOOP
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO %s', f.signature, role);
    END LOOP;
    EXECUTE format('GRANT SELECT, INSERT, DELETE ON zovir_ari.inconsistencia_contabilizacao '
                   'TO %s', role);
END
$grants$;
