#pragma once
// A rich I1 reply for the treatment dialog: two insurance types (390 then
// 310), categories with "14^门诊大病", diseases of several categories, visit
// information with "-" and category "99" lines, and a name whose GBK trail
// bytes are "|".
#include <string>

#include "messages/records.h"
#include "platform/encoding.h"

namespace vusk::test {

inline std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

inline messages::TI1OutDetail treatmentDetail(const char* xzdmUtf8) {
    messages::TI1OutDetail d;
    d.JBJGDM = "440100";
    d.XZDM = gbk(xzdmUtf8);
    d.CBRQ = "20150301";
    d.CBZT = gbk("参保缴费");
    d.DWDM = "D0042";
    d.DWMC = gbk("广州某某科技有限公司");
    d.KHYH = gbk("工商银行");
    d.YHZH = "6222020000000001";
    d.GRZHYE = "1234.5";
    d.DYLB = gbk("在职");
    d.YBSF = gbk("普通");
    d.JYXK = gbk("1允许就医");
    d.WXYY = "";
    d.JSJGDM = "440101";
    return d;
}

inline messages::TI1OutBean richTreatmentReply() {
    messages::TI1OutBean reply;
    reply.HEAD.VER = "01.01";
    reply.HEAD.APP = "I1";
    reply.HEAD.ErrCode = "0";
    auto& h = reply.MSG.HEAD;
    h.YLJGDM = "H44010600012";
    h.SHBZH = "440106199001011234";
    h.SBKH = "K12345678";
    h.SFZH = "440106199001011234";
    h.RYXM = gbk("陈東瑋");
    h.RYXB = "1";
    h.CSRQ = "19900101";
    h.RYZW = gbk("职员");
    h.ICKZT = gbk("正常");
    h.YHDM = gbk("工商银行");
    h.YHKH = "6222020000000001";

    auto& resident = reply.MSG.DETAIL.add();
    resident = treatmentDetail("390^城乡居民基本医疗保险");
    resident.YLLB = gbk("11^普通门诊$14^门诊大病");
    resident.JBMC = gbk("11|J00^感冒$14|M01^高血压$14|M02^糖尿病$14|M03^冠心病");
    resident.YBXX = gbk("居民附加信息-99|年度门诊已报销100元$14|大病起付线已达");

    auto& employee = reply.MSG.DETAIL.add();
    employee = treatmentDetail("310^职工基本医疗保险");
    employee.GRZHYE = "880.25";
    employee.YLLB = gbk("11^普通门诊$13^门诊特定病种");
    employee.JBMC = gbk("11|J00^感冒$11|J01^咽炎$13|T01^肾透析");
    employee.YBXX = gbk("职工附加信息-99|全年通用提示$11|普通门诊提示$13|特定病种提示");
    return reply;
}

}  // namespace vusk::test
