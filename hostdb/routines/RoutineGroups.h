#pragma once
// The routines of the stand-in, one group per file, registered by RegisterRoutines.

namespace vazod::hostdb {

class RoutineRegistrar;

// vazod__so_numero, vazod__formata_cnpj, vazod__formata_rg_inscricao
void RegisterTextRoutines(RoutineRegistrar &registrar);
// vazod__usuario, vazod__set_usuario, vazod__permissao_empresa,
// vazod__riv_avoze__get_empresa, vazod__riv_avoze__set_empresa
void RegisterCompanyRoutines(RoutineRegistrar &registrar);
// vazod__set_nls_parameters, vazod__get_nls_parameter, vazod__to_number_nls,
// vazod__to_date_nls, vazod__set_role, vazod__papel_habilitado
void RegisterSessionRoutines(RoutineRegistrar &registrar);
// vazod__pkg_erro__mensagem_erro, raise_application_error
void RegisterErrorRoutines(RoutineRegistrar &registrar);
// zovir_ari__pkg_inconsistencia_contabil__{adiciona,grava,zera}_inconsistencia,
// zovir_ari__pkg_inconsistencia_contabil__pendentes
void RegisterInconsistencyRoutines(RoutineRegistrar &registrar);

} // namespace vazod::hostdb
