#pragma once
// The message records: per business type a request family and/or a reply
// family (Bean = HEAD + MSG; MSG = body HEAD [+ DETAIL list]). Plain structs
// owning everything they hold by value. Texts are GBK, integers 32-bit,
// floats double, dates TDateTime (0 = no date). Each record describes its
// fields in declaration order through fieldTable() (see field_table.h), which
// is what BeanToXml / XmlToBean (message_xml.h) walk.
#include <cstdint>
#include <string>
#include <tuple>

#include "messages/detail_list.h"
#include "messages/field_table.h"
#include "platform/datetime.h"

namespace vusk::messages {

using platform::TDateTime;

#define VUSK_TEXT(F) ::vusk::messages::textField(#F, &Self::F)
#define VUSK_INT(F) ::vusk::messages::integerField(#F, &Self::F)
#define VUSK_FLOAT(F) ::vusk::messages::floatField(#F, &Self::F)
#define VUSK_DATE(F) ::vusk::messages::dateField(#F, &Self::F)
#define VUSK_DATETIME(F) ::vusk::messages::dateTimeField(#F, &Self::F)
#define VUSK_FIELDS(Record, ...)               \
    static constexpr auto fieldTable() {       \
        using Self = Record;                   \
        return std::tuple{__VA_ARGS__};        \
    }

// The header of every message.
struct TDataHead {
    std::string VER, APP, WorkDate, Reserve, ErrCode, ErrDetail;
    VUSK_FIELDS(TDataHead, VUSK_TEXT(VER), VUSK_TEXT(APP), VUSK_TEXT(WorkDate), VUSK_TEXT(Reserve),
                VUSK_TEXT(ErrCode), VUSK_TEXT(ErrDetail))
};

// ---- Heads and details -------------------------------------------------

struct TJ1InHead {
    std::string PWD;
    VUSK_FIELDS(TJ1InHead, VUSK_TEXT(PWD))
};

struct TJ1OutHead {
    std::string DKLX, SBKID, SBKH;
    TDateTime FKRQ = 0;
    std::string SFZH, RYXM, RYXB;
    TDateTime CSRQ = 0;
    std::string TCDQDM, EXT1;
    VUSK_FIELDS(TJ1OutHead, VUSK_TEXT(DKLX), VUSK_TEXT(SBKID), VUSK_TEXT(SBKH), VUSK_DATETIME(FKRQ),
                VUSK_TEXT(SFZH), VUSK_TEXT(RYXM), VUSK_TEXT(RYXB), VUSK_DATE(CSRQ), VUSK_TEXT(TCDQDM),
                VUSK_TEXT(EXT1))
};

struct TJ2InHead {
    std::string YLJGDM, JYRQ, MZZYBZ, ZXBXBZ, ZHCXBZ, DKXXBZ, PWD, FROM;
    VUSK_FIELDS(TJ2InHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(JYRQ), VUSK_TEXT(MZZYBZ), VUSK_TEXT(ZXBXBZ),
                VUSK_TEXT(ZHCXBZ), VUSK_TEXT(DKXXBZ), VUSK_TEXT(PWD), VUSK_TEXT(FROM))
};

struct TJ2OutHead {
    std::string YLJGDM, SHBZH, SBKH, SFZH, RYXM, RYXB, RYMZ;
    TDateTime CSRQ = 0;
    std::string RYZW, ICKZT, YHDM, YHKH;
    VUSK_FIELDS(TJ2OutHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(SHBZH), VUSK_TEXT(SBKH), VUSK_TEXT(SFZH),
                VUSK_TEXT(RYXM), VUSK_TEXT(RYXB), VUSK_TEXT(RYMZ), VUSK_DATE(CSRQ), VUSK_TEXT(RYZW),
                VUSK_TEXT(ICKZT), VUSK_TEXT(YHDM), VUSK_TEXT(YHKH))
};

struct TJ2OutDetail {
    std::string JBJGDM, XZDM;
    TDateTime CBRQ = 0;
    std::string CBZT, DWDM, DWMC, KHYH, YHZH;
    double GRZHYE = 0;
    std::string DYLB, YBSF, JYXK, WXYY, JSJGDM, YLLB, JBMC, YBXX;
    VUSK_FIELDS(TJ2OutDetail, VUSK_TEXT(JBJGDM), VUSK_TEXT(XZDM), VUSK_DATE(CBRQ), VUSK_TEXT(CBZT),
                VUSK_TEXT(DWDM), VUSK_TEXT(DWMC), VUSK_TEXT(KHYH), VUSK_TEXT(YHZH), VUSK_FLOAT(GRZHYE),
                VUSK_TEXT(DYLB), VUSK_TEXT(YBSF), VUSK_TEXT(JYXK), VUSK_TEXT(WXYY), VUSK_TEXT(JSJGDM),
                VUSK_TEXT(YLLB), VUSK_TEXT(JBMC), VUSK_TEXT(YBXX))
};

struct TJ4InHead {
    std::string YLJGDM;
    VUSK_FIELDS(TJ4InHead, VUSK_TEXT(YLJGDM))
};

struct TJ4OutHead {
    std::string IP;
    VUSK_FIELDS(TJ4OutHead, VUSK_TEXT(IP))
};

struct TJ8InHead {
    std::string PWD;
    VUSK_FIELDS(TJ8InHead, VUSK_TEXT(PWD))
};

struct TJ8OutHead {
    std::string DKLX, SBKID, SBKH;
    TDateTime FKRQ = 0;
    std::string SFZH, RYXM, RYXB;
    TDateTime CSRQ = 0;
    VUSK_FIELDS(TJ8OutHead, VUSK_TEXT(DKLX), VUSK_TEXT(SBKID), VUSK_TEXT(SBKH), VUSK_DATETIME(FKRQ),
                VUSK_TEXT(SFZH), VUSK_TEXT(RYXM), VUSK_TEXT(RYXB), VUSK_DATE(CSRQ))
};

struct TJ9InHead {
    std::string YLJGDM, YYLSH, YBLSH, TFBZ, DISPLAY;
    VUSK_FIELDS(TJ9InHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(YYLSH), VUSK_TEXT(YBLSH), VUSK_TEXT(TFBZ),
                VUSK_TEXT(DISPLAY))
};

struct TJ9OutHead {
    std::string YLJGDM, YYLSH, YBLSH, TFBZ;
    VUSK_FIELDS(TJ9OutHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(YYLSH), VUSK_TEXT(YBLSH), VUSK_TEXT(TFBZ))
};

struct TJ10InHead {
    std::string YLJGDM, POSTURL, FILENAME, NAME;
    VUSK_FIELDS(TJ10InHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(POSTURL), VUSK_TEXT(FILENAME), VUSK_TEXT(NAME))
};

struct TJ10OutHead {
    std::string URL;
    VUSK_FIELDS(TJ10OutHead, VUSK_TEXT(URL))
};

struct TJ11InHead {
    std::string YLJGDM, BIZ, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10;
    std::int32_t INT1 = 0, INT2 = 0, INT3 = 0, INT4 = 0, INT5 = 0;
    VUSK_FIELDS(TJ11InHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(BIZ), VUSK_TEXT(V1), VUSK_TEXT(V2), VUSK_TEXT(V3),
                VUSK_TEXT(V4), VUSK_TEXT(V5), VUSK_TEXT(V6), VUSK_TEXT(V7), VUSK_TEXT(V8), VUSK_TEXT(V9),
                VUSK_TEXT(V10), VUSK_INT(INT1), VUSK_INT(INT2), VUSK_INT(INT3), VUSK_INT(INT4), VUSK_INT(INT5))
};

struct TI1InHead {
    std::string YLJGDM, DKLX, SBKID, SBKH, FKRQ, SFZH, RYXM, JYRQ, MZZYBZ, ZXBXBZ, ZHCXBZ, PRV1, PRV2, PRV3;
    VUSK_FIELDS(TI1InHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(DKLX), VUSK_TEXT(SBKID), VUSK_TEXT(SBKH),
                VUSK_TEXT(FKRQ), VUSK_TEXT(SFZH), VUSK_TEXT(RYXM), VUSK_TEXT(JYRQ), VUSK_TEXT(MZZYBZ),
                VUSK_TEXT(ZXBXBZ), VUSK_TEXT(ZHCXBZ), VUSK_TEXT(PRV1), VUSK_TEXT(PRV2), VUSK_TEXT(PRV3))
};

// The I1 reply keeps every field as text, dates and amounts included, so the
// host gets them exactly as the back end gave them.
struct TI1OutHead {
    std::string YLJGDM, SHBZH, SBKH, SFZH, RYXM, RYXB, RYMZ, CSRQ, RYZW, ICKZT, YHDM, YHKH;
    VUSK_FIELDS(TI1OutHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(SHBZH), VUSK_TEXT(SBKH), VUSK_TEXT(SFZH),
                VUSK_TEXT(RYXM), VUSK_TEXT(RYXB), VUSK_TEXT(RYMZ), VUSK_TEXT(CSRQ), VUSK_TEXT(RYZW),
                VUSK_TEXT(ICKZT), VUSK_TEXT(YHDM), VUSK_TEXT(YHKH))
};

struct TI1OutDetail {
    std::string JBJGDM, XZDM, CBRQ, CBZT, DWDM, DWMC, KHYH, YHZH, GRZHYE, DYLB, YBSF, JYXK, WXYY, JSJGDM,
        YLLB, JBMC, YBXX;
    VUSK_FIELDS(TI1OutDetail, VUSK_TEXT(JBJGDM), VUSK_TEXT(XZDM), VUSK_TEXT(CBRQ), VUSK_TEXT(CBZT),
                VUSK_TEXT(DWDM), VUSK_TEXT(DWMC), VUSK_TEXT(KHYH), VUSK_TEXT(YHZH), VUSK_TEXT(GRZHYE),
                VUSK_TEXT(DYLB), VUSK_TEXT(YBSF), VUSK_TEXT(JYXK), VUSK_TEXT(WXYY), VUSK_TEXT(JSJGDM),
                VUSK_TEXT(YLLB), VUSK_TEXT(JBMC), VUSK_TEXT(YBXX))
};

struct TD1InHead {
    std::string YLJGDM, YYLSH, SHBZH, SBKH, SFZH, RYXM;
    TDateTime CSRQ = 0;
    std::string MZZYBZ, PRV1, PRV2, PRV3, XZDM, YLLB;
    TDateTime RYRQ = 0;
    std::string RYZDBM, RYZDMC;
    std::int32_t KSDM = 0;
    std::string YSDM, CWHM, BZBM, XBS, LXZYBZ, ZYHM, CZYXM;
    TDateTime CZRQ = 0;
    VUSK_FIELDS(TD1InHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(YYLSH), VUSK_TEXT(SHBZH), VUSK_TEXT(SBKH),
                VUSK_TEXT(SFZH), VUSK_TEXT(RYXM), VUSK_DATE(CSRQ), VUSK_TEXT(MZZYBZ), VUSK_TEXT(PRV1),
                VUSK_TEXT(PRV2), VUSK_TEXT(PRV3), VUSK_TEXT(XZDM), VUSK_TEXT(YLLB), VUSK_DATETIME(RYRQ),
                VUSK_TEXT(RYZDBM), VUSK_TEXT(RYZDMC), VUSK_INT(KSDM), VUSK_TEXT(YSDM), VUSK_TEXT(CWHM),
                VUSK_TEXT(BZBM), VUSK_TEXT(XBS), VUSK_TEXT(LXZYBZ), VUSK_TEXT(ZYHM), VUSK_TEXT(CZYXM),
                VUSK_DATETIME(CZRQ))
};

struct TD1OutHead {
    std::string YBLSH;
    VUSK_FIELDS(TD1OutHead, VUSK_TEXT(YBLSH))
};

struct TE1InHead {
    std::string YLJGDM, YYLSH, YBLSH;
    VUSK_FIELDS(TE1InHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(YYLSH), VUSK_TEXT(YBLSH))
};

struct TE1InDetail {
    std::string MXLSH, XMBJ, YBXMDM, BBH;
    TDateTime SFRQ = 0;
    double FYDJ = 0, FYSL = 0, FYJE = 0;
    std::string YBZFXD, CYFFBZ, YSDM, KSDM, CFZXTS, WCFBZ, CGPCH, JZFBZ, CZYXM;
    TDateTime CZRQ = 0;
    std::string TFBZ, OLDMXLSH, PRV1, PRV2, PRV3;
    VUSK_FIELDS(TE1InDetail, VUSK_TEXT(MXLSH), VUSK_TEXT(XMBJ), VUSK_TEXT(YBXMDM), VUSK_TEXT(BBH),
                VUSK_DATETIME(SFRQ), VUSK_FLOAT(FYDJ), VUSK_FLOAT(FYSL), VUSK_FLOAT(FYJE), VUSK_TEXT(YBZFXD),
                VUSK_TEXT(CYFFBZ), VUSK_TEXT(YSDM), VUSK_TEXT(KSDM), VUSK_TEXT(CFZXTS), VUSK_TEXT(WCFBZ),
                VUSK_TEXT(CGPCH), VUSK_TEXT(JZFBZ), VUSK_TEXT(CZYXM), VUSK_DATETIME(CZRQ), VUSK_TEXT(TFBZ),
                VUSK_TEXT(OLDMXLSH), VUSK_TEXT(PRV1), VUSK_TEXT(PRV2), VUSK_TEXT(PRV3))
};

struct TE1OutHead {
    std::string YLJGDM, YBLSH;
    VUSK_FIELDS(TE1OutHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(YBLSH))
};

struct TF1InHead {
    std::string YLJGDM, YYLSH, YBLSH, FPHM, SHBZH;
    TDateTime JSRQ = 0;
    std::int32_t ZYTS = 0;
    TDateTime CYRQ = 0;
    std::string CYYY, CYZDBM, CYZDMC, ZTJSBZ, ZHZFBZ, ZYHM, CZYXM;
    TDateTime CZRQ = 0;
    std::string PRV1, PRV2, PRV3;
    VUSK_FIELDS(TF1InHead, VUSK_TEXT(YLJGDM), VUSK_TEXT(YYLSH), VUSK_TEXT(YBLSH), VUSK_TEXT(FPHM),
                VUSK_TEXT(SHBZH), VUSK_DATETIME(JSRQ), VUSK_INT(ZYTS), VUSK_DATETIME(CYRQ), VUSK_TEXT(CYYY),
                VUSK_TEXT(CYZDBM), VUSK_TEXT(CYZDMC), VUSK_TEXT(ZTJSBZ), VUSK_TEXT(ZHZFBZ), VUSK_TEXT(ZYHM),
                VUSK_TEXT(CZYXM), VUSK_DATETIME(CZRQ), VUSK_TEXT(PRV1), VUSK_TEXT(PRV2), VUSK_TEXT(PRV3))
};

using TJ2OutDetails = DetailList<TJ2OutDetail>;
using TI1OutDetails = DetailList<TI1OutDetail>;
using TE1InDetails = DetailList<TE1InDetail>;

// ---- Bodies and beans --------------------------------------------------

#define VUSK_MESSAGE_FAMILY(Family)                                                              \
    struct Family##Msg {                                                                         \
        Family##Head HEAD;                                                                       \
        static constexpr auto fieldTable() {                                                     \
            return std::tuple{::vusk::messages::recordField("HEAD", &Family##Msg::HEAD)};         \
        }                                                                                        \
    };                                                                                           \
    VUSK_MESSAGE_BEAN(Family)

#define VUSK_MESSAGE_FAMILY_WITH_DETAILS(Family)                                                 \
    struct Family##Msg {                                                                         \
        Family##Head HEAD;                                                                       \
        Family##Details DETAIL;                                                                  \
        static constexpr auto fieldTable() {                                                     \
            return std::tuple{::vusk::messages::recordField("HEAD", &Family##Msg::HEAD),          \
                              ::vusk::messages::detailsField("DETAIL", &Family##Msg::DETAIL)};    \
        }                                                                                        \
    };                                                                                           \
    VUSK_MESSAGE_BEAN(Family)

#define VUSK_MESSAGE_BEAN(Family)                                                                \
    struct Family##Bean {                                                                        \
        TDataHead HEAD;                                                                          \
        Family##Msg MSG;                                                                         \
        static constexpr auto fieldTable() {                                                     \
            return std::tuple{::vusk::messages::recordField("HEAD", &Family##Bean::HEAD),         \
                              ::vusk::messages::recordField("MSG", &Family##Bean::MSG)};          \
        }                                                                                        \
    };

VUSK_MESSAGE_FAMILY(TJ1In)
VUSK_MESSAGE_FAMILY(TJ1Out)
VUSK_MESSAGE_FAMILY(TJ2In)
VUSK_MESSAGE_FAMILY_WITH_DETAILS(TJ2Out)
VUSK_MESSAGE_FAMILY(TJ4In)
VUSK_MESSAGE_FAMILY(TJ4Out)
VUSK_MESSAGE_FAMILY(TJ8In)
VUSK_MESSAGE_FAMILY(TJ8Out)
VUSK_MESSAGE_FAMILY(TJ9In)
VUSK_MESSAGE_FAMILY(TJ9Out)
VUSK_MESSAGE_FAMILY(TJ10In)
VUSK_MESSAGE_FAMILY(TJ10Out)
VUSK_MESSAGE_FAMILY(TJ11In)
VUSK_MESSAGE_FAMILY(TI1In)
VUSK_MESSAGE_FAMILY_WITH_DETAILS(TI1Out)
VUSK_MESSAGE_FAMILY(TD1In)
VUSK_MESSAGE_FAMILY(TD1Out)
VUSK_MESSAGE_FAMILY_WITH_DETAILS(TE1In)
VUSK_MESSAGE_FAMILY(TE1Out)
VUSK_MESSAGE_FAMILY(TF1In)

#undef VUSK_MESSAGE_FAMILY
#undef VUSK_MESSAGE_FAMILY_WITH_DETAILS
#undef VUSK_MESSAGE_BEAN
#undef VUSK_FIELDS
#undef VUSK_TEXT
#undef VUSK_INT
#undef VUSK_FLOAT
#undef VUSK_DATE
#undef VUSK_DATETIME

// Every bean type, for code that must name them all (explicit instantiation).
#define VUSK_MESSAGE_BEANS(X)                                                                       \
    X(TJ1InBean) X(TJ1OutBean) X(TJ2InBean) X(TJ2OutBean) X(TJ4InBean) X(TJ4OutBean) X(TJ8InBean)   \
    X(TJ8OutBean) X(TJ9InBean) X(TJ9OutBean) X(TJ10InBean) X(TJ10OutBean) X(TJ11InBean) X(TI1InBean) \
    X(TI1OutBean) X(TD1InBean) X(TD1OutBean) X(TE1InBean) X(TE1OutBean) X(TF1InBean)

}  // namespace vusk::messages
