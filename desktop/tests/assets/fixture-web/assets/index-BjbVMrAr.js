const root=document.getElementById("root");root.textContent="Tarmelo";import("./core-Bjnh3KEM.js").then(m=>m.ready());
