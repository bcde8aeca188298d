zedline-input 1
t 1e30 s 320 180
