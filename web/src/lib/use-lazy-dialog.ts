import { useState } from 'react'

/**
 * Open state of a dialog whose code loads on its first opening: `used` mounts it from then on, so
 * it keeps what was typed and closes with its own animation.
 */
export function useLazyDialog() {
  const [open, setOpen] = useState(false)
  const [used, setUsed] = useState(false)
  return {
    open,
    used,
    show: () => {
      setUsed(true)
      setOpen(true)
    },
    setOpen,
  }
}
