#include "fiscal/BookColumns.h"

#include <algorithm>

namespace vazod::fiscal {

OutsideIcmsBase OutsideIcmsBaseOf(std::string_view cst) {
    if (cst.size() == 4) { // origin + CSOSN
        const std::string_view csosn = cst.substr(1);
        return csosn == "103" || csosn == "203" || csosn == "300" || csosn == "400"
                   ? OutsideIcmsBase::Isentas
                   : OutsideIcmsBase::Outras;
    }
    const std::string_view situation = cst.size() >= 2 ? cst.substr(cst.size() - 2) : cst;
    if (situation == "30" || situation == "40" || situation == "41")
        return OutsideIcmsBase::Isentas;
    if (situation == "20" || situation == "70") return OutsideIcmsBase::ReducedBase;
    return OutsideIcmsBase::Outras;
}

void SplitIcmsColumns(BookLine &line, std::int64_t reducedBase, std::int64_t otherOutside) {
    line.isentasIcms = line.outrasIcms = 0;
    const std::int64_t outside = line.valorContabil - line.baseIcms;
    if (outside <= 0) return;
    switch (OutsideIcmsBaseOf(line.cst)) {
    case OutsideIcmsBase::Isentas:
        line.isentasIcms =
            std::max<std::int64_t>(0, outside - line.icmsSt - line.ipi - otherOutside);
        break;
    case OutsideIcmsBase::ReducedBase:
        line.isentasIcms = std::clamp<std::int64_t>(reducedBase, 0, outside);
        break;
    case OutsideIcmsBase::Outras: break;
    }
    line.outrasIcms = outside - line.isentasIcms;
}

bool IpiOutsideBaseIsExempt(std::string_view cstIpi) {
    return cstIpi == "51" || cstIpi == "52" || cstIpi == "53" || cstIpi == "54";
}

} // namespace vazod::fiscal
