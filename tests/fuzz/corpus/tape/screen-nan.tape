zedline-input 1
t 0.02 s nan 180

