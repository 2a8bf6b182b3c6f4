import type * as React from 'react'
import { Button } from '@/components/ui/button'
import { DialogDescription, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog'

interface DialogFormProps {
  title: React.ReactNode
  description: React.ReactNode
  onSubmit: () => void
  cancel: { label: React.ReactNode; onClick: () => void; disabled?: boolean; icon?: React.ReactNode }
  submit: { label: React.ReactNode; disabled: boolean; icon?: React.ReactNode }
  children: React.ReactNode
}

/** A dialog's form: title and description, the fields, then Cancel and the submit button. */
export function DialogForm({ title, description, onSubmit, cancel, submit, children }: DialogFormProps) {
  return (
    <form
      className="flex flex-col gap-4"
      onSubmit={(event) => {
        event.preventDefault()
        onSubmit()
      }}
    >
      <DialogHeader>
        <DialogTitle>{title}</DialogTitle>
        <DialogDescription>{description}</DialogDescription>
      </DialogHeader>
      {children}
      <DialogFooter>
        <Button type="button" variant="outline" disabled={cancel.disabled} onClick={cancel.onClick}>
          {cancel.icon}
          {cancel.label}
        </Button>
        <Button type="submit" disabled={submit.disabled}>
          {submit.icon}
          {submit.label}
        </Button>
      </DialogFooter>
    </form>
  )
}
