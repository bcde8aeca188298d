zedline-input 1
t 0.02 s 320 180
t 100000
