import { useTranslation } from 'react-i18next'
import { IconPicker } from '@/components/flow-icons/IconPicker'
import { FieldMessages } from '@/components/ui/field-messages'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { Textarea } from '@/components/ui/textarea'
import { GroupColorPicker } from './GroupColorPicker'
import type { GroupForm } from './useGroupForm'

/** Name, description, colour and icon of a group. */
export function GroupFormFields({ form, busy }: { form: GroupForm; busy: boolean }) {
  const { t } = useTranslation()
  return (
    <div className="flex flex-col gap-4">
      <form.Field name="name">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label htmlFor="group-name">
              {t('groups.form.name')}
              <span aria-hidden className="text-destructive">
                *
              </span>
            </Label>
            <Input
              id="group-name"
              autoFocus
              required
              value={field.state.value}
              placeholder={t('groups.form.namePlaceholder')}
              aria-invalid={field.state.meta.errors.length > 0 || undefined}
              aria-describedby="group-name-errors"
              onBlur={field.handleBlur}
              onChange={(event) => field.handleChange(event.target.value)}
            />
            <FieldMessages id="group-name-errors" errors={field.state.meta.errors} />
          </div>
        )}
      </form.Field>
      <form.Field name="description">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label htmlFor="group-description">{t('groups.form.description')}</Label>
            <Textarea
              id="group-description"
              rows={3}
              value={field.state.value}
              placeholder={t('groups.form.descriptionPlaceholder')}
              aria-invalid={field.state.meta.errors.length > 0 || undefined}
              aria-describedby="group-description-errors"
              onBlur={field.handleBlur}
              onChange={(event) => field.handleChange(event.target.value)}
            />
            <FieldMessages id="group-description-errors" errors={field.state.meta.errors} />
          </div>
        )}
      </form.Field>
      <form.Field name="color">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label>{t('groups.form.color')}</Label>
            <GroupColorPicker value={field.state.value} disabled={busy} onChange={field.handleChange} />
          </div>
        )}
      </form.Field>
      <form.Field name="icon">
        {(field) => (
          <div className="flex flex-col gap-2">
            <Label>{t('groups.form.icon')}</Label>
            <IconPicker value={field.state.value} disabled={busy} onChange={(id) => field.handleChange(id)} />
          </div>
        )}
      </form.Field>
    </div>
  )
}
