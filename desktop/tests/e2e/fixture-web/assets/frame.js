parent.postMessage({ frame: 'own', internals: typeof window.__SHELL_INTERNALS__ }, '*')
