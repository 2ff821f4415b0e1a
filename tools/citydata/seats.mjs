// The seat of each city-level unit whose seat the data cannot tell: units named after a
// region, not after their seat town (吕梁市, 延边朝鲜族自治州), and units with a county of
// their own name that is not their seat (甘孜县 of 甘孜藏族自治州). Each entry was
// checked against the unit's published seat; the seat county's point then stands for the
// city where GeoNames records no seat.
export const SEATS = {
  // Inner Mongolia
  呼伦贝尔市: '海拉尔区',
  巴彦淖尔市: '临河区',
  乌兰察布市: '集宁区',
  兴安盟: '乌兰浩特市',
  锡林郭勒盟: '锡林浩特市',
  阿拉善盟: '阿拉善左旗',
  // Shanxi, Liaoning, Jilin, Heilongjiang
  吕梁市: '离石区',
  晋中市: '榆次区',
  盘锦市: '兴隆台区',
  延边朝鲜族自治州: '延吉市',
  大兴安岭地区: '加格达奇区',
  // Jiangsu, Anhui, Hunan
  淮安市: '清江浦区',
  黄山市: '屯溪区',
  湘西土家族苗族自治州: '吉首市',
  湘潭市: '岳塘区',
  // Sichuan, Guizhou, Yunnan
  甘孜藏族自治州: '康定市',
  阿坝藏族羌族自治州: '马尔康市',
  凉山彝族自治州: '西昌市',
  黔西南布依族苗族自治州: '兴义市',
  黔东南苗族侗族自治州: '凯里市',
  黔南布依族苗族自治州: '都匀市',
  普洱市: '思茅区',
  红河哈尼族彝族自治州: '蒙自市',
  西双版纳傣族自治州: '景洪市',
  德宏傣族景颇族自治州: '芒市',
  怒江傈僳族自治州: '泸水市',
  迪庆藏族自治州: '香格里拉市',
  // Tibet
  林芝市: '巴宜区',
  山南市: '乃东区',
  阿里地区: '噶尔县',
  // Gansu, Qinghai
  甘南藏族自治州: '合作市',
  海北藏族自治州: '海晏县',
  黄南藏族自治州: '同仁市',
  海南藏族自治州: '共和县',
  果洛藏族自治州: '玛沁县',
  海西蒙古族藏族自治州: '德令哈市',
  海东市: '乐都区',
  // Xinjiang
  博尔塔拉蒙古自治州: '博乐市',
  巴音郭楞蒙古自治州: '库尔勒市',
  克孜勒苏柯尔克孜自治州: '阿图什市',
  伊犁哈萨克自治州: '伊宁市',
  // Taiwan
  新北市: '板桥区',
  新竹县: '竹北市',
  嘉义县: '太保市',
  云林县: '斗六市',
  澎湖县: '马公市',
};
