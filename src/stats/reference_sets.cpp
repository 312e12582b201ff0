// stats/reference_sets.cpp: the NIST StRD linear regression data sets (public
// domain) that `fit selftest` fits, as text; made by
// tools/embed_reference_sets.py from tests/data/nist/*.dat: do not edit.
#include "stats/reference_sets.h"

const ReferenceText reference_texts[] = {
    {"norris", R"nist(# name = Norris
# NIST StRD linear least squares regression, data set Norris (public domain).
# Certified values computed by NIST with multi-precision arithmetic.
# model: y = B0 + B1*x
# degree = 1
# intercept = yes
# observations = 36
# certified B0 = -0.262323073774029  sd = 0.232818234301152
# certified B1 = 1.00211681802045  sd = 0.429796848199937E-03
# certified residual_sd = 0.884796396144373
# certified r_squared = 0.999993745883712
# data: x y (one pair a line, in NIST's order)
0.2 0.1
337.4 338.8
118.2 118.1
884.6 888.0
10.1 9.2
226.5 228.1
666.3 668.5
996.3 998.5
448.6 449.1
777.0 778.9
558.2 559.2
0.4 0.3
0.6 0.1
775.5 778.1
666.9 668.8
338.0 339.3
447.5 448.9
11.6 10.8
556.0 557.7
228.1 228.3
995.8 998.0
887.6 888.8
120.2 119.6
0.3 0.3
0.3 0.6
556.8 557.6
339.1 339.3
887.2 888.0
999.0 998.5
779.0 778.9
11.1 10.2
118.3 117.6
229.2 228.9
669.1 668.4
448.9 449.2
0.5 0.2
)nist"},
    {"pontius", R"nist(# name = Pontius
# NIST StRD linear least squares regression, data set Pontius (public domain).
# Certified values computed by NIST with multi-precision arithmetic.
# model: y = B0 + B1*x + B2*x^2
# degree = 2
# intercept = yes
# observations = 40
# certified B0 = 0.673565789473684E-03  sd = 0.107938612033077E-03
# certified B1 = 0.732059160401003E-06  sd = 0.157817399981659E-09
# certified B2 = -0.316081871345029E-14  sd = 0.486652849992036E-16
# certified residual_sd = 0.205177424076185E-03
# certified r_squared = 0.999999900178537
# data: x y (one pair a line, in NIST's order)
150000 .11019
300000 .21956
450000 .32949
600000 .43899
750000 .54803
900000 .65694
1050000 .76562
1200000 .87487
1350000 .98292
1500000 1.09146
1650000 1.20001
1800000 1.30822
1950000 1.41599
2100000 1.52399
2250000 1.63194
2400000 1.73947
2550000 1.84646
2700000 1.95392
2850000 2.06128
3000000 2.16844
150000 .11052
300000 .22018
450000 .32939
600000 .43886
750000 .54798
900000 .65739
1050000 .76596
1200000 .87474
1350000 .98300
1500000 1.09150
1650000 1.20004
1800000 1.30818
1950000 1.41613
2100000 1.52408
2250000 1.63159
2400000 1.73965
2550000 1.84696
2700000 1.95445
2850000 2.06177
3000000 2.16829
)nist"},
    {"noint1", R"nist(# name = NoInt1
# NIST StRD linear least squares regression, data set NoInt1 (public domain).
# Certified values computed by NIST with multi-precision arithmetic.
# model: y = B1*x (no intercept)
# degree = 1
# intercept = no
# observations = 11
# certified B1 = 2.07438016528926  sd = 0.165289256198347E-01
# certified residual_sd = 3.56753034006338
# certified r_squared = 0.999365492298663
# data: x y (one pair a line, in NIST's order)
60 130
61 131
62 132
63 133
64 134
65 135
66 136
67 137
68 138
69 139
70 140
)nist"},
    {"noint2", R"nist(# name = NoInt2
# NIST StRD linear least squares regression, data set NoInt2 (public domain).
# Certified values computed by NIST with multi-precision arithmetic.
# model: y = B1*x (no intercept)
# degree = 1
# intercept = no
# observations = 3
# certified B1 = 0.727272727272727  sd = 0.420827318078432E-01
# certified residual_sd = 0.369274472937998
# certified r_squared = 0.993348115299335
# data: x y (one pair a line, in NIST's order)
4 3
5 4
6 4
)nist"},
    {"filip", R"nist(# name = Filip
# NIST StRD linear least squares regression, data set Filip (public domain).
# Certified values computed by NIST with multi-precision arithmetic.
# model: y = B0 + B1*x + B2*x^2 + ... + B10*x^10
# degree = 10
# intercept = yes
# observations = 82
# certified B0 = -1467.48961422980  sd = 298.084530995537
# certified B1 = -2772.17959193342  sd = 559.779865474950
# certified B2 = -2316.37108160893  sd = 466.477572127796
# certified B3 = -1127.97394098372  sd = 227.204274477751
# certified B4 = -354.478233703349  sd = 71.6478660875927
# certified B5 = -75.1242017393757  sd = 15.2897178747400
# certified B6 = -10.8753180355343  sd = 2.23691159816033
# certified B7 = -1.06221498588947  sd = 0.221624321934227
# certified B8 = -0.670191154593408E-01  sd = 0.142363763154724E-01
# certified B9 = -0.246781078275479E-02  sd = 0.535617408889821E-03
# certified B10 = -0.402962525080404E-04  sd = 0.896632837373868E-05
# certified residual_sd = 0.334801051324544E-02
# certified r_squared = 0.996727416185620
# data: x y (one pair a line, in NIST's order)
-6.860120914 0.8116
-4.324130045 0.9072
-4.358625055 0.9052
-4.358426747 0.9039
-6.955852379 0.8053
-6.661145254 0.8377
-6.355462942 0.8667
-6.118102026 0.8809
-7.115148017 0.7975
-6.815308569 0.8162
-6.519993057 0.8515
-6.204119983 0.8766
-5.853871964 0.8885
-6.109523091 0.8859
-5.79832982 0.8959
-5.482672118 0.8913
-5.171791386 0.8959
-4.851705903 0.8971
-4.517126416 0.9021
-4.143573228 0.909
-3.709075441 0.9139
-3.499489089 0.9199
-6.300769497 0.8692
-5.953504836 0.8872
-5.642065153 0.89
-5.031376979 0.891
-4.680685696 0.8977
-4.329846955 0.9035
-3.928486195 0.9078
-8.56735134 0.7675
-8.363211311 0.7705
-8.107682739 0.7713
-7.823908741 0.7736
-7.522878745 0.7775
-7.218819279 0.7841
-6.920818754 0.7971
-6.628932138 0.8329
-6.323946875 0.8641
-5.991399828 0.8804
-8.781464495 0.7668
-8.663140179 0.7633
-8.473531488 0.7678
-8.247337057 0.7697
-7.971428747 0.77
-7.676129393 0.7749
-7.352812702 0.7796
-7.072065318 0.7897
-6.774174009 0.8131
-6.478861916 0.8498
-6.159517513 0.8741
-6.835647144 0.8061
-6.53165267 0.846
-6.224098421 0.8751
-5.910094889 0.8856
-5.598599459 0.8919
-5.290645224 0.8934
-4.974284616 0.894
-4.64454848 0.8957
-4.290560426 0.9047
-3.885055584 0.9129
-3.408378962 0.9209
-3.13200249 0.9219
-8.726767166 0.7739
-8.66695597 0.7681
-8.511026475 0.7665
-8.165388579 0.7703
-7.886056648 0.7702
-7.588043762 0.7761
-7.283412422 0.7809
-6.995678626 0.7961
-6.691862621 0.8253
-6.392544977 0.8602
-6.067374056 0.8809
-6.684029655 0.8301
-6.378719832 0.8664
-6.065855188 0.8834
-5.752272167 0.8898
-5.132414673 0.8964
-4.811352704 0.8963
-4.098269308 0.9074
-3.66174277 0.9119
-3.2644011 0.9228
)nist"},
    {"wampler1", R"nist(# name = Wampler1
# NIST StRD linear least squares regression, data set Wampler1 (public domain).
# Certified values computed by NIST with multi-precision arithmetic.
# model: y = B0 + B1*x + ... + B5*x^5
# degree = 5
# intercept = yes
# observations = 21
# certified B0 = 1.00000000000000  sd = 0.000000000000000
# certified B1 = 1.00000000000000  sd = 0.000000000000000
# certified B2 = 1.00000000000000  sd = 0.000000000000000
# certified B3 = 1.00000000000000  sd = 0.000000000000000
# certified B4 = 1.00000000000000  sd = 0.000000000000000
# certified B5 = 1.00000000000000  sd = 0.000000000000000
# certified residual_sd = 0.000000000000000
# certified r_squared = 1.00000000000000
# data: x y (one pair a line, in NIST's order)
0 1
1 6
2 63
3 364
4 1365
5 3906
6 9331
7 19608
8 37449
9 66430
10 111111
11 177156
12 271453
13 402234
14 579195
15 813616
16 1118481
17 1508598
18 2000719
19 2613660
20 3368421
)nist"},
    {"wampler2", R"nist(# name = Wampler2
# NIST StRD linear least squares regression, data set Wampler2 (public domain).
# Certified values computed by NIST with multi-precision arithmetic.
# model: y = B0 + B1*x + ... + B5*x^5
# degree = 5
# intercept = yes
# observations = 21
# certified B0 = 1.00000000000000  sd = 0.000000000000000
# certified B1 = 0.100000000000000  sd = 0.000000000000000
# certified B2 = 0.100000000000000E-01  sd = 0.000000000000000
# certified B3 = 0.100000000000000E-02  sd = 0.000000000000000
# certified B4 = 0.100000000000000E-03  sd = 0.000000000000000
# certified B5 = 0.100000000000000E-04  sd = 0.000000000000000
# certified residual_sd = 0.000000000000000
# certified r_squared = 1.00000000000000
# data: x y (one pair a line, in NIST's order)
0 1.00000
1 1.11111
2 1.24992
3 1.42753
4 1.65984
5 1.96875
6 2.38336
7 2.94117
8 3.68928
9 4.68559
10 6.00000
11 7.71561
12 9.92992
13 12.75603
14 16.32384
15 20.78125
16 26.29536
17 33.05367
18 41.26528
19 51.16209
20 63.00000
)nist"},
    {"wampler3", R"nist(# name = Wampler3
# NIST StRD linear least squares regression, data set Wampler3 (public domain).
# Certified values computed by NIST with multi-precision arithmetic.
# model: y = B0 + B1*x + ... + B5*x^5
# degree = 5
# intercept = yes
# observations = 21
# certified B0 = 1.00000000000000  sd = 2152.32624678170
# certified B1 = 1.00000000000000  sd = 2363.55173469681
# certified B2 = 1.00000000000000  sd = 779.343524331583
# certified B3 = 1.00000000000000  sd = 101.475507550350
# certified B4 = 1.00000000000000  sd = 5.64566512170752
# certified B5 = 1.00000000000000  sd = 0.112324854679312
# certified residual_sd = 2360.14502379268
# certified r_squared = 0.999995559025820
# data: x y (one pair a line, in NIST's order)
0 760.
1 -2042.
2 2111.
3 -1684.
4 3888.
5 1858.
6 11379.
7 17560.
8 39287.
9 64382.
10 113159.
11 175108.
12 273291.
13 400186.
14 581243.
15 811568.
16 1121004.
17 1506550.
18 2002767.
19 2611612.
20 3369180.
)nist"},
};
const int reference_text_count = sizeof reference_texts / sizeof reference_texts[0];
