zedline-input 1
@run seed 2 scene "" env 0 level 1 bonus 0 levels 1 screen 1280 720
@program "0.1.0" content 0123456789abcdef
@check 2 0123456789abcdef "Player" fedcba9876543210
@end 3 0123456789abcdef
t 0.016666668 s 1280 720 k+W m 640 360
k-W f 0 100 200 o "Horizontal" 0.5

